/*
 * Starts SDL audio unless it already runs, without SDL's signal handlers; on failure, error gets
 * SDL's reason.
 */
#include "platform/AudioSubsystem.h"

#include <SDL.h>

bool StartAudioSubsystem(std::string& error) {
    if (SDL_WasInit(SDL_INIT_AUDIO))
        return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)
        return true;
    error = SDL_GetError();
    return false;
}
