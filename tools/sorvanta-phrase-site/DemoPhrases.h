// Where the demo phrases built with the project are: phrase-site/ beside the executable in the
// build folder, ../share/sorvanta/phrase-site/ beside an installed one (/usr/bin).
#pragma once

#include <string>

// The demo phrases' folder (without a trailing "/") for programs in executableFolder (ending
// in "/"; empty: the current folder's phrase-site).
std::string DemoPhrasesFolder(const std::string& executableFolder);
