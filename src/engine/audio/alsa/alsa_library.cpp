/*
 * Fills a table of function pointers from the shared library at run time. Load does this once,
 * through function-local statics, and each later call gives the same table or the same failure
 * text.
 */
#include "engine/audio/alsa/alsa_library.h"

#include <dlfcn.h>

namespace {
// The run-time name of ALSA's library since its 1.0 series, in every distribution.
constexpr const char* kAlsaLibrary = "libasound.so.2";

template <class Function>
bool Bind(void* library, const char* name, Function& function, std::string& why) {
    void* found = dlsym(library, name);
    if (!found) {
        why = std::string("no ") + name + " in " + kAlsaLibrary;
        return false;
    }
    function = reinterpret_cast<Function>(found);
    return true;
}

AlsaLibrary Loaded(std::string& why, bool& ok) {
    AlsaLibrary alsa;
    ok = false;
    // RTLD_NOW resolves the library's own symbols here, so a broken install fails at this call and
    // not in the middle of playing.
    void* library = dlopen(kAlsaLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        why = error ? error : kAlsaLibrary;
        return alsa;
    }
    // The chain stops at the first name not found, so why names that one.
    ok = Bind(library, "snd_pcm_open", alsa.Open, why) &&
         Bind(library, "snd_pcm_set_params", alsa.SetParams, why) &&
         Bind(library, "snd_pcm_writei", alsa.WriteInterleaved, why) &&
         Bind(library, "snd_pcm_recover", alsa.Recover, why) &&
         Bind(library, "snd_pcm_close", alsa.Close, why) &&
         Bind(library, "snd_strerror", alsa.ErrorText, why);
    return alsa;
}
}  // namespace

const AlsaLibrary* AlsaLibrary::Load(std::string& why) {
    static std::string failure;
    static bool ok = false;
    // C++ runs this initialiser once, even if several threads call Load together; the others wait
    // for it.
    static const AlsaLibrary library = Loaded(failure, ok);
    if (!ok) why = failure;
    return ok ? &library : nullptr;
}
