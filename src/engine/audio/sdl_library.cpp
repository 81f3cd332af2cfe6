/*
 * Opens the mixer library at run time and fills a table of function pointers from it. Load runs
 * Loaded once through a static, and Loaded has Bind look up each function by name. The table is
 * handed out only if every lookup worked; the outcome and its reason stay in statics, so a failed
 * load is not tried again.
 */
#include "engine/audio/sdl_library.h"

#include <dlfcn.h>

namespace {
// The mixer's run-time name in every distribution that packages SDL2_mixer 2.x; SDL itself
// comes in as its dependency, and its functions are found through the mixer's handle.
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

template <class Function>
bool Bind(void* library, const char* name, Function& function, std::string& why) {
    void* found = dlsym(library, name);
    if (!found) {
        why = std::string("no ") + name + " in " + kMixerLibrary;
        return false;
    }
    // Function is deduced from the table's field, so the signature comes from the SDL headers;
    // dlsym matches the name alone.
    function = reinterpret_cast<Function>(found);
    return true;
}

SdlLibrary Loaded(std::string& why, bool& ok) {
    SdlLibrary sdl;
    ok = false;
    // RTLD_NOW resolves function symbols here, so an unresolvable one fails the load instead of a
    // later call.
    void* library = dlopen(kMixerLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror may return null, which a std::string must not be built from.
        const char* error = dlerror();
        why = error ? error : kMixerLibrary;
        return sdl;
    }
    // The chain stops at the first missing name, so why names that one and the fields after it
    // stay null.
    ok = Bind(library, "SDL_InitSubSystem", sdl.InitSubSystem, why) &&
         Bind(library, "SDL_QuitSubSystem", sdl.QuitSubSystem, why) &&
         Bind(library, "SDL_WasInit", sdl.WasInit, why) &&
         Bind(library, "SDL_Quit", sdl.Quit, why) &&
         Bind(library, "SDL_GetError", sdl.GetError, why) &&
         Bind(library, "SDL_RWFromFile", sdl.RWFromFile, why) &&
         Bind(library, "SDL_RWclose", sdl.RWclose, why) &&
         Bind(library, "SDL_TLSCleanup", sdl.TLSCleanup, why) &&
         Bind(library, "Mix_Init", sdl.MixInit, why) &&
         Bind(library, "Mix_Quit", sdl.MixQuit, why) &&
         Bind(library, "Mix_OpenAudio", sdl.OpenAudio, why) &&
         Bind(library, "Mix_CloseAudio", sdl.CloseAudio, why) &&
         Bind(library, "Mix_QuerySpec", sdl.QuerySpec, why) &&
         Bind(library, "Mix_AllocateChannels", sdl.AllocateChannels, why) &&
         Bind(library, "Mix_LoadWAV_RW", sdl.LoadWAV_RW, why) &&
         Bind(library, "Mix_FreeChunk", sdl.FreeChunk, why) &&
         Bind(library, "Mix_PlayChannelTimed", sdl.PlayChannelTimed, why) &&
         Bind(library, "Mix_HaltChannel", sdl.HaltChannel, why) &&
         Bind(library, "Mix_Playing", sdl.Playing, why) &&
         Bind(library, "Mix_Volume", sdl.Volume, why) &&
         Bind(library, "Mix_MasterVolume", sdl.MasterVolume, why);
    return sdl;
}
}  // namespace

const SdlLibrary* SdlLibrary::Load(std::string& why) {
    static std::string failure;
    static bool ok = false;
    static const SdlLibrary library = Loaded(failure, ok);
    // On success the caller's why is left untouched.
    if (!ok) why = failure;
    return ok ? &library : nullptr;
}
