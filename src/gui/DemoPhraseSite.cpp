/*
 * Starts a local phrase server over the bundled demo phrases, at most once per run, and points the
 * default phrase site at it. The server is held in a file-scope pointer, so it lives until the
 * program ends.
 */
#include "gui/DemoPhraseSite.h"

#include <wx/log.h>

#include <memory>
#include <string>

#include "DemoPhrases.h"
#include "PhraseSite.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

namespace {
std::unique_ptr<PhraseSite> g_site; // serves until the program ends
} // namespace

bool ServeDemoPhrasesForThisRun() {
    // A later call finds the server already running and neither restarts it nor logs again.
    if (g_site)
        return true;
    const std::string folder = DemoPhrasesFolder(ExecutableFolder());
    std::string error;
    std::vector<SitePhrase> phrases = LoadSitePhrases(folder, error);
    // When no phrases are loaded, the default site is left unchanged.
    if (phrases.empty()) {
        wxLogMessage(wxS("同梱のデモフレーズ %s を読めませんでした。"), wxString::FromUTF8(folder));
        return false;
    }
    auto site = std::make_unique<PhraseSite>(std::move(phrases));
    if (!site->Start(0, "127.0.0.1")) {
        wxLogMessage(
            wxS("同梱のデモフレーズを配信できませんでした（127.0.0.1 で待ち受けられません）。"));
        return false;
    }
    SetDefaultPhraseSiteStandIn(site->Url());
    wxLogMessage(
        wxS("既定のフレーズサイト %s に接続できないため、同梱のデモフレーズ（%s）を使います。"),
        wxString::FromUTF8(kDefaultPhraseHost), wxString::FromUTF8(folder));
    g_site = std::move(site);
    return true;
}
