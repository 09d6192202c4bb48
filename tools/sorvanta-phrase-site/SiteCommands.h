// The commands of sorvanta-phrase-site: serve a data folder, check it (and repair what killed
// writers left), add a phrase to it, publish its day for a static web server. Each returns
// the process's exit code (0: done, 1: refused or failed). Everything they print that comes
// from the folder is made safe for a terminal first.
#pragma once

#include <string>

#include "SiteAdd.h"

// Serves data on host:port until SIGINT or SIGTERM; refuses a folder with problems and
// lists them. Changes to the folder are taken while serving.
int ServeSiteFolder(const std::string& data, const std::string& host, int port);

// Lists every problem of data with its line, and what killed writers left; 1 when there is
// one. repair: removes those leftovers first (with the folder locked) and says so.
int CheckSiteFolder(const std::string& data, bool repair);

// Adds phrase to data (see SiteAdd.h) and says what it did, or what is wrong. wait: whether
// to wait for another writer (saying so after 2 s) or fail at once.
int AddToSiteFolder(const std::string& data, const NewSitePhrase& phrase, bool wait);

// Publishes the day (today when date is empty) of data into out (see SitePublish.h).
int PublishSiteFolder(const std::string& data, const std::string& out, const std::string& baseUrl,
                      const std::string& date);
