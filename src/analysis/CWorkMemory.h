// CWorkMemory: the analysis buffers and sizes. (Grows with the numeric core.)
#pragma once

class CWorkMemory {
public:
    CWorkMemory() = default;
};
