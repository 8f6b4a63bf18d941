// An alien: a sprite that, on any tick it lives through, may drop a missile of its kind.
#pragma once

#include "engine/MySprite.h"

class AlienSprite : public MySprite {
public:
    using MySprite::MySprite;

    // The base update; a living alien then fires with a chance of 1 in g_difficulty.
    SpriteAction Update() override;
    // The missile of the alien's kind, below its centre line, with its sound.
    MySprite* SpawnSprite() override;
};
