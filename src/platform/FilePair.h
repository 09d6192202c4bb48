// Two files that belong together, "<base>.wav" and "<base>.ScrTrn" (a saved phrase or
// sentence), replaced so that a kill at any moment leaves either the old pair or, at the
// next start, the new one — never the new recording with the old script:
//   1. both temporaries are written whole beside their targets (AtomicFile.h) and flushed;
//   2. the script's temporary is renamed "<base>.ScrTrn.pair-<pid>-XXXXXX": the pair is ready;
//   3. the recording's temporary is renamed over "<base>.wav";
//   4. the ready script is renamed over "<base>.ScrTrn".
// A killed run's ready script without its recording's temporary (killed after 3) is renamed
// into place by FinishFilePairs; with it (killed before 3) both are left to be removed as
// leftovers (Leftovers.h), and the old pair stays whole. POSIX; reentrant.
#pragma once

#include <string>
#include <vector>

// Steps 2 to 4. wavTemporary may be empty when the recording stays as it is (a phrase saved
// from its own copy). False when a rename fails: both temporaries are removed then and
// "<base>.wav" is the old one, unless the last rename failed (the new recording, the old script).
bool ReplaceFilePair(const std::string& wavTemporary, const std::string& wavPath,
                     const std::string& textTemporary, const std::string& textPath);

// The pairs in folder that a run killed after step 3 left unfinished: their scripts renamed
// into place. The scripts' names.
std::vector<std::string> FinishFilePairs(const std::string& folder);
