// The three commands of sorvanta-phrase-site: serve a data folder, check it, add a phrase
// to it. Each returns the process's exit code (0: done, 1: refused or failed).
#pragma once

#include <string>

#include "SiteAdd.h"

// Serves data on host:port until SIGINT or SIGTERM; refuses a folder with problems and
// lists them. Changes to the folder are taken while serving.
int ServeSiteFolder(const std::string& data, const std::string& host, int port);

// Lists every problem of data with its line; 1 when there is one.
int CheckSiteFolder(const std::string& data);

// Adds phrase to data (see SiteAdd.h) and says what it did, or what is wrong.
int AddToSiteFolder(const std::string& data, const NewSitePhrase& phrase);
