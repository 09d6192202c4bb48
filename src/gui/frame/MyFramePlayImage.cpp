// Building the play image of the play range and loading it into a sound player.
#include "gui/frame/MyFrame.h"

#include <vector>

#include "gui/canvas/myCanvasPanel.h"
#include "platform/SoundPlayer.h"
#include "core/wave/CWavPara.h"
#include "core/wave/PlayImage.h"

bool MyFrame::MakePlayImage(SoundPlayer* sound) {
    // One image area for the program's life: a play request allocates only the player's copy.
    static std::vector<unsigned char> image;
    const int start = m_canvasPanelUp->m_playStart;
    const int length = m_canvasPanelUp->m_playLength;
    if (length <= 0 || !m_recordingReady)
        return false;
    m_wavePara->refreshPlayBuffer();
    const int first = m_wavePara->m_position + start;
    if (start < 0 || first + length > m_wavePara->m_length)
        return false;
    WritePlayImage(image, m_wavePara->m_playBuffer + first, length, m_wavePara->m_sampleFreq,
                   m_wavePara->m_quantBit);
    return sound->Create(image.size(), image.data()) && sound->IsOk();
}
