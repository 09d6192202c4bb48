#include "gui/WindowState.h"

#include <wx/display.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/persist/toplevel.h>
#include <wx/toplevel.h>

#include <algorithm>

#include "platform/StateFile.h"

namespace {

// Opens the state file as wx's configuration, from which the persistence manager reads and
// to which it writes; the previous one is written out first.
bool useStateFile() {
    const std::string path = StateFilePath();
    if (path.empty())
        return false;
    std::string error;
    if (!MakeStateFolder(path, error)) {
        wxLogMessage(wxS("ウィンドウの大きさを保存できません。(%s)"), wxString::FromUTF8(error));
        return false;
    }
    delete wxConfigBase::Set(new wxFileConfig("sorvanta", wxEmptyString, wxString::FromUTF8(path),
                                              wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    return true;
}

void openAtTwoThirdsOfTheScreen(wxTopLevelWindow* window) {
    const int index = wxDisplay::GetFromWindow(window);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    window->SetSize(area.width * 2 / 3, area.height * 2 / 3);
    window->Centre();
}

// A state saved on a larger screen (or another monitor) is brought back onto this one.
void keepOnScreen(wxTopLevelWindow* window) {
    const int index = wxDisplay::GetFromWindow(window);
    const wxRect area = wxDisplay(index == wxNOT_FOUND ? 0u : unsigned(index)).GetClientArea();
    wxRect rect = window->GetRect();
    rect.width = std::min(rect.width, area.width);
    rect.height = std::min(rect.height, area.height);
    if (!area.Contains(rect))
        rect = rect.CentreIn(area);
    window->SetSize(rect);
}

// Writes the state while the window and its log still exist: wx would otherwise write it
// after the application object is gone, and report a failure there with a dialog.
void saveOnClose(wxCloseEvent& event) {
    event.Skip();
    wxTopLevelWindow* window = wxDynamicCast(event.GetEventObject(), wxTopLevelWindow);
    // A close that comes again (one vetoed, or a second request) finds the state written.
    if (window == nullptr || wxConfigBase::Get(false) == nullptr ||
        !wxPersistenceManager::Get().Find(window))
        return;
    // Saved here and kept registered: wx's own handler of the window's destruction (bound to
    // the persistent object, never unbound) unregisters it then; unregistering it here would
    // leave that handler on a deleted object. Its save there would write into a config that
    // is gone: saving stops here.
    // The file is read again first: "設定" may have written it since the start, and wx writes
    // back all it holds.
    useStateFile();
    wxPersistenceManager::Get().Save(window);
    wxPersistenceManager::Get().DisableSaving();
    bool written = false;
    {
        wxLogNull quiet; // wx's own message box is replaced by the line below
        written = wxConfigBase::Get(false) && wxConfigBase::Get(false)->Flush();
        delete wxConfigBase::Set(nullptr);
    }
    if (!written)
        wxLogMessage(wxS("ウィンドウの大きさを保存できませんでした。"));
}

} // namespace

void RestoreWindowState(wxTopLevelWindow* window) {
    if (!useStateFile() || !wxPersistentRegisterAndRestore(window))
        openAtTwoThirdsOfTheScreen(window);
    window->Bind(wxEVT_CLOSE_WINDOW, saveOnClose);
    keepOnScreen(window);
    const wxSize size = window->GetSize();
    const wxSize least = window->GetMinSize();
    window->SetSize(std::max(size.x, least.x), std::max(size.y, least.y));
}
