// The warp search and the forwards-against-backwards content check.
#include "core/shadowing/ShadowContent.h"

#include <cmath>

ContentMatch MatchContent(const ShadowTrack& model, int modelFirst, int modelLast,
                          const ShadowTrack& learner, int learnerFirst, int learnerLast,
                          double silenceDb) {
    ContentMatch match;
    // Only the learner is warped, and the model's cepstra at warp 1 are the reference for every
    // warp tried.
    const CepstralFrames modelCepstra = WarpedCepstra(model, modelFirst, modelLast, 1.0, silenceDb);
    if (modelCepstra.frames < 1) {
        return match;
    }
    CepstralFrames bestLearner;
    // lround absorbs rounding error in the range divided by the step, and the + 1 counts both
    // ends: a range of 0.2 with a step of 0.05 gives 5 warps.
    const int warps = static_cast<int>(std::lround((kWarpHighest - kWarpLowest) / kWarpStep)) + 1;
    for (int w = 0; w < warps; ++w) {
        double warp = kWarpLowest + w * kWarpStep;
        CepstralFrames learnerCepstra =
            WarpedCepstra(learner, learnerFirst, learnerLast, warp, silenceDb);
        Alignment alignment = AlignByDtw(modelCepstra, learnerCepstra, true);
        // An empty path means the learner range gave no cepstra, and that is the same for every
        // warp.
        if (alignment.path.empty()) {
            return match;
        }
        // The lowest open-end cost wins, and on a tie the earlier, lower warp is kept.
        if (match.alignment.path.empty() || alignment.cost < match.alignment.cost) {
            match.warp = warp;
            match.alignment = std::move(alignment);
            bestLearner = std::move(learnerCepstra);
        }
    }
    // The reversed model, aligned with the chosen learner cepstra, gives the cost of the same
    // sounds out of order, which the forward cost is compared against.
    match.reversedCost = AlignByDtw(Reversed(modelCepstra), bestLearner, true).cost;
    match.sameSentence = match.ratio() <= kOtherSentenceRatio;
    return match;
}
