// Command line arguments that are not UTF-8, such as a file name unpacked from an archive
// made in Shift_JIS or Latin-1. wx would drop such an argument with a warning of its own and
// the program would start as without one (and fetch the day's phrase instead): main takes
// them out before wx sees them, and the start-up refuses the file with one line. The UTF-8
// ones are kept as bytes too: wx decodes argv by the locale, which in the C locale would turn
// a Japanese name into Latin-1 characters.
// main's thread, before and after wx starts; not reentrant.
#pragma once

#include <string>
#include <vector>

// Moves every argument after the program's name that is not UTF-8 out of argv (argc is
// lowered, argv stays null-terminated) into NonUtf8Arguments(); the others are copied into
// Utf8Arguments().
void SetAsideNonUtf8Arguments(int& argc, char** argv);

// The arguments after the program's name that are UTF-8, as bytes, in their order.
const std::vector<std::string>& Utf8Arguments();

// Those set aside, as bytes, in their order.
const std::vector<std::string>& NonUtf8Arguments();

// One line in the log for each argument set aside (its bytes shown with replacement
// characters); true when there was one: the program then opens nothing and fetches nothing.
bool ReportNonUtf8Arguments();
