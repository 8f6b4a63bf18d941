// The game started up in a window that lives in memory, with its sound requests recorded,
// for tests that set sprites up by hand and call the rules directly.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/start_values.h"
#include "game/AlienSprite.h"
#include "game/game.h"
#include "platform/keyboard.h"
#include "platform/memory_window.h"
#include "platform/messages.h"
#include "platform/sound.h"

// Stands in for the real sound backend and plays nothing: both kinds of request go into one list
// as text, in the order they were made, so a test can compare the whole list, order included. Both
// calls report success, TRUE and 0.
class RecordingSound : public platform::SoundBackend {
public:
    BOOL PlaySound(LPCSTR sound, DWORD flags) override {
        // Flags other than exactly SND_ASYNC change the text, so comparing with a plain "sound
        // musics\\SmExplode.wav" also checks how it was played.
        requests.push_back(std::string("sound ") + sound + (flags == SND_ASYNC ? "" : " (not async)"));
        return TRUE;
    }
    DWORD SendCommand(LPCSTR command) override {
        requests.push_back(std::string("mci ") + command);
        return 0;
    }
    std::vector<std::string> requests;
};

class GameTest : public testing::Test {
protected:
    static constexpr RECT kField{0, 0, 600, 450};
    static constexpr RECT kAlienField{0, 0, 600, 420};

    // The recorder and the fixed seed must be in place before WM_CREATE starts the game, so that
    // start-up already runs with them. WM_SETFOCUS then leaves the game unpaused, and the last
    // line drops the requests made so far, so each test begins with an empty list.
    void SetUp() override {
        ResetGameGlobals();
        m_previousSound = platform::SetSoundBackend(&sound);
        platform::ResetKeys();
        SetFixedSeed(1);
        MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_CREATE);
        MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_SETFOCUS);
        sound.requests.clear();
    }

    // The game is destroyed while the recorder is still installed. The previous backend must then
    // go back, because the recorder is a member and dies with the fixture.
    void TearDown() override {
        MyGameEngine::HandleEvent(SkyraidHooks(), &window, WM_DESTROY);
        platform::SetSoundBackend(m_previousSound);
        platform::ResetKeys();
        SetFixedSeed(std::nullopt);
    }

    // A plain sprite of the given picture with its top-left at (x, y).
    MySprite* Add(MyBitmap* picture, int x, int y, int frames = 1, RECT bounds = kField,
                  BoundsAction action = BoundsAction::Die) {
        // The engine's list holds the sprite from AddSprite on, so tests never delete it, and the
        // returned pointer is good only until the sprite is removed.
        auto* sprite = new MySprite(picture, bounds, action);
        if (frames > 1) sprite->SetNumFrames(frames, false);
        sprite->SetPosition(x, y);
        g_pGameEngine->AddSprite(sprite);
        return sprite;
    }
    MySprite* AddAlien(MyBitmap* picture, int x, int y) {
        auto* alien = new AlienSprite(picture, kAlienField, BoundsAction::Bounce);
        alien->SetNumFrames(8, false);
        alien->SetPosition(x, y);
        g_pGameEngine->AddSprite(alien);
        return alien;
    }
    // A game under way: the car alone at (300, 405).
    MySprite* StartGame() {
        StartNewGame();
        // Forgets the music commands that starting a game sends.
        sound.requests.clear();
        return g_pPlayerSprite;
    }

    // A snapshot in list order: take a new one after anything that may add or remove sprites.
    std::vector<MySprite*> Sprites() const {
        std::vector<MySprite*> out;
        for (const auto& s : g_pGameEngine->GetSprites()) out.push_back(s.get());
        return out;
    }
    // The sprites showing `picture`, in list order.
    std::vector<MySprite*> SpritesOf(const MyBitmap* picture) const {
        std::vector<MySprite*> out;
        for (const auto& s : g_pGameEngine->GetSprites()) {
            if (s->GetBitmap() == picture) out.push_back(s.get());
        }
        return out;
    }

    static POINT TopLeft(const MySprite* s) { return {s->GetPosition().left, s->GetPosition().top}; }

    platform::MemoryWindow window{600, 450};
    RecordingSound sound;

private:
    platform::SoundBackend* m_previousSound = nullptr;
};
