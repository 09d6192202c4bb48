// The state file: where the program keeps what it remembers between runs (the main window's
// place and size). $XDG_CONFIG_HOME/sorvanta/sorvanta.conf, or ~/.config/sorvanta/sorvanta.conf
// when XDG_CONFIG_HOME is unset or empty; tests point XDG_CONFIG_HOME at a folder of their own.
#pragma once

#include <string>

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string StateFilePath();

// Creates the file's folder when missing. False (error says why) when it cannot be made.
bool MakeStateFolder(const std::string& path, std::string& error);
