// Frame operations whose subsystems have not joined the program yet. Each moves to its
// own folder when that subsystem lands; until then it does nothing and reports nothing.
#include "app/main.h"

void MyFrame::LoadRecording() {}
void MyFrame::MakePlayImage() {}
void MyFrame::startRun() {}
void MyFrame::OnRunEvent(wxThreadEvent&) {}
void MyFrame::reportAfterLoad() {}
void MyFrame::liveSlice() {}
void MyFrame::PlayRange() {}
void MyFrame::StopSound() {}
void MyFrame::OnPlayTick(wxTimerEvent&) {}
void MyFrame::OnPlayEnd(wxTimerEvent&) {}
