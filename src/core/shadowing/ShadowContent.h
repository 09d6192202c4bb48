// Whether the learner said the model's sentence: the learner's cepstra aligned onto the
// model's under the vocal-tract warp that fits best, and that alignment's cost set against
// the cost of aligning the learner with the model played backwards (the same sounds out of
// their order). The same sentence aligns far better forwards than backwards, whatever the
// voice, the noise or the room; another sentence aligns about as badly both ways. Pure.
#pragma once

#include "core/shadowing/DtwAlignment.h"
#include "core/shadowing/ShadowTrack.h"

// The warps tried: kWarpLowest, + kWarpStep, ... up to kWarpHighest (a child's or a woman's
// voice shadowing a man's lies above 1).
const double kWarpLowest = 0.80;
const double kWarpHighest = 1.24;
const double kWarpStep = 0.04;
// The forward cost above this share of the backward cost: another sentence.
const double kOtherSentenceRatio = 0.73;

struct ContentMatch {
    double warp = 1.0;
    Alignment alignment;       // of the learner's frames onto the model's, open-ended
    double reversedCost = 0.0; // of the same learner frames onto the model backwards
    bool sameSentence = false;
    double ratio() const { return reversedCost > 0.0 ? alignment.cost / reversedCost : 1.0; }
};

// Model frames modelFirst ... modelLast against learner frames learnerFirst ... learnerLast,
// frames below silenceDb counting as silence (WarpedCepstra); the path counts frames from
// each range's first. No path when a range holds no frame.
ContentMatch MatchContent(const ShadowTrack& model, int modelFirst, int modelLast,
                          const ShadowTrack& learner, int learnerFirst, int learnerLast,
                          double silenceDb);
