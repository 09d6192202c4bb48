#include "wave/CWavPara.h"
