// A sound card for ALSA, loaded by the sound library as a device of its own: it plays into a
// file, and like a card without mixing it serves one player at a time; the next one is told
// "busy" until the first closes it. A file beside it can make the card missing (a machine
// without sound). Each opening leaves a line in a file the test reads.
//
// Its folder is named in the device's settings (`folder`); in it:
//   state   "missing": the card is not there; anything else or no file: it is.
//   held    the lock of the one player playing.
//   opens   a line per opening: "played", "busy" or "missing".
//   out.raw what was played.

#include <alsa/asoundlib.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

/// The lock of the opening under way, for the close hook of the device it opens.
int openingLock = -1;

void note(const std::string &folder, const char *what)
{
    if (FILE *f = std::fopen((folder + "/opens").c_str(), "a")) {
        std::fprintf(f, "%s\n", what);
        std::fclose(f);
    }
}

bool missing(const std::string &folder)
{
    char state[32] = {};
    FILE *f = std::fopen((folder + "/state").c_str(), "r");
    if (!f)
        return false;
    const bool read = std::fgets(state, sizeof state, f) != nullptr;
    std::fclose(f);
    return read && std::strncmp(state, "missing", 7) == 0;
}

int released(snd_pcm_hook_t *hook)
{
    const int lock = int(reinterpret_cast<std::intptr_t>(snd_pcm_hook_get_private(hook)));
    if (lock >= 0)
        close(lock);
    return 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int _snd_pcm_quorelle_card_open(snd_pcm_t **pcmp, const char *name,
                                                                        snd_config_t *root, snd_config_t *conf,
                                                                        snd_pcm_stream_t stream, int mode)
{
    (void)name;
    std::string folder;
    snd_config_iterator_t i, next;
    snd_config_for_each(i, next, conf)
    {
        snd_config_t *entry = snd_config_iterator_entry(i);
        const char *id = nullptr;
        const char *value = nullptr;
        if (snd_config_get_id(entry, &id) == 0 && std::strcmp(id, "folder") == 0
            && snd_config_get_string(entry, &value) == 0)
            folder = value;
    }
    if (folder.empty())
        return -EINVAL;
    if (missing(folder)) {
        note(folder, "missing");
        return -ENOENT;
    }
    const int lock = open((folder + "/held").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return -EIO;
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        close(lock);
        note(folder, "busy");
        return -EBUSY;
    }
    // The device played into: a file, with this card's close hook, which lets the lock go.
    openingLock = lock;
    const int err = snd_pcm_open_lconf(pcmp, "quorelle_card_out", stream, mode, root);
    openingLock = -1;
    if (err < 0) {
        close(lock);
        return err;
    }
    note(folder, "played");
    return 0;
}

__attribute__((visibility("default"))) int _snd_pcm_hook_quorelle_card_release_install(snd_pcm_t *pcm,
                                                                                        snd_config_t *conf)
{
    (void)conf;
    snd_pcm_hook_t *hook = nullptr;
    return snd_pcm_hook_add(&hook, pcm, SND_PCM_HOOK_TYPE_CLOSE, released,
                            reinterpret_cast<void *>(std::intptr_t(openingLock)));
}

// The versions the sound library asks of a device's and a hook's entry.
__attribute__((visibility("default"))) char __snd_pcm_quorelle_card_open_dlsym_pcm_001;
__attribute__((visibility("default"))) char __snd_pcm_hook_quorelle_card_release_install_dlsym_pcm_001;

} // extern "C"
