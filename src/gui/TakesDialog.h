// "録音の一覧": the phrase's takes, newest first, with their time and score. "再生" (or a double
// click) makes the chosen take the one "自分の声を再生" plays and plays it; "削除" deletes its
// file. The listing is the core's (core/shadowing/ShadowTakes.h); playing and deleting are the
// window's, through the two functions given.
#pragma once

#include <wx/wx.h>
#include <wx/listctrl.h>

#include <functional>
#include <vector>

#include "core/shadowing/ShadowTakes.h"

// Ids of the dialog's controls, in the shadowing range 5140-5159.
enum {
    ID_TAKES_LIST = 5150,
    ID_TAKES_PLAY = 5151,
    ID_TAKES_DELETE = 5152,
};

class TakesDialog : public wxDialog {
public:
    // play and remove get a take's file name; remove answers whether the file is gone.
    TakesDialog(wxWindow* parent, const std::vector<ShadowTake>& takes,
                std::function<void(const std::string&)> play,
                std::function<bool(const std::string&)> remove);

    enum Column { kTimeColumn, kScoreColumn };
    wxListCtrl* m_list = nullptr;
    // Acts on the selected row, as the buttons do.
    void PlaySelected();
    void DeleteSelected();

private:
    long SelectedRow() const;
    void OnActivated(wxListEvent& event);
    void OnPlay(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);

    std::vector<ShadowTake> m_takes; // of the rows, in order
    std::function<void(const std::string&)> m_play;
    std::function<bool(const std::string&)> m_remove;

    wxDECLARE_EVENT_TABLE();
};
