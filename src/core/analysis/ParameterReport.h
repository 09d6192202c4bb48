// The parameter report assembled after every load: the recording's header values and the
// analysis parameters, keys in brackets, each value followed by one blank.
#pragma once

#include <string>

class CWavPara;
class CWorkMemory;

std::string FormatParameterReport(const CWavPara& wave, const CWorkMemory& work);
