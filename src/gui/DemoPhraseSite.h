// The program's own stand-in for the built-in default phrase site. When nothing answers at
// the default (a start from the desktop menu with no class site, or no network at all), the
// demo phrases built with the program (tools/sorvanta-phrase-site/DemoPhrases.h) are served
// on 127.0.0.1 for the rest of the run, and the day's phrase is fetched from there through
// the same page reading and decoding. GUI thread only.
#pragma once

// Starts the stand-in once and makes it the default site's (platform/Settings.h); true while
// it serves. Logs one line: that it serves, or why it cannot. The server ends with the program.
bool ServeDemoPhrasesForThisRun();
