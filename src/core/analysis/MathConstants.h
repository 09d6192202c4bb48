// Mathematical constants shared by the transforms, the windows and the test signals.
#pragma once

constexpr double kPi = 3.14159265358979323846;
