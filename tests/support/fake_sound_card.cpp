// A sound card for ALSA, loaded by the sound library as a device of its own: it plays into a
// file, and like a card without mixing it serves one player at a time; the next one is told
// "busy" until the first closes it. A file beside it can make the card missing (a machine
// without sound). Each opening leaves a line in a file the test reads.
//
// It plays at the pace of the sound, on the machine's clock, as a real card does, and writes to
// its file only what it has played: what a player hands it ahead sits in its buffer until its
// time comes, and what the player takes back (a drop, a new file) is never written. So a sound
// cut short shows as a file cut short, and a sound started at the wrong place as a file that
// starts there, on however busy a machine. While nothing is handed to it, it waits instead of
// running on, so nothing is lost to a slow player either.
//
// Its folder is named in the device's settings (`folder`); in it:
//   state   "missing": the card is not there; anything else or no file: it is.
//   held    the lock of the one player playing.
//   opens   a line per opening: "played", "busy" or "missing".
//   small-buffer  if there: the card takes a buffer as small as the player asks.
//   latency milliseconds the card says its sound takes to be heard beyond what it holds (a
//           wireless headset's, say); read at each opening, none without the file.
//   out.raw what was played, one opening after the other, the sample bytes as the player gave
//           them.

#include <alsa/asoundlib.h>
#include <alsa/pcm_external.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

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

// ---- the card's output: paced, and writing down what it played ----

std::uint64_t nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::uint64_t(t.tv_sec) * 1000000000u + std::uint64_t(t.tv_nsec);
}

struct PacedOutput
{
    snd_pcm_ioplug_t io{};
    /// The file what was played goes to; the poll descriptor's timer.
    int out = -1;
    int timer = -1;
    /// The bytes handed in and not yet played, oldest first from `head`.
    std::vector<char> waiting;
    size_t head = 0;
    /// Frames handed in and played since the last prepare.
    snd_pcm_uframes_t written = 0;
    snd_pcm_uframes_t played = 0;
    /// Where the play head stood on the clock; it moves only while running and not paused.
    std::uint64_t at = 0;
    bool running = false;
    bool paused = false;
    /// It ran out of sound while running.
    bool dry = false;
    /// The milliseconds it takes the sound played to be heard, told in the card's delay.
    unsigned latencyMs = 0;
    /// It takes a buffer as small as the player asks.
    bool smallBuffer = false;

    size_t frameBytes() const { return size_t(snd_pcm_format_physical_width(io.format)) / 8 * io.channels; }

    /// Plays what the time since the last look allows, at most what is there.
    void advance()
    {
        const std::uint64_t now = nowNs();
        if (!running || paused || io.rate == 0) {
            at = now;
            return;
        }
        const std::uint64_t due = (now - at) * io.rate / 1000000000u;
        const snd_pcm_uframes_t frames = snd_pcm_uframes_t(std::min<std::uint64_t>(due, written - played));
        if (frames < due) {
            // Ran dry: the card has played all it was given and says so (an underrun), as a real
            // one does; the player starts it again with what it hands in next.
            at = now;
            dry = true;
        } else {
            at += frames * 1000000000u / io.rate;
        }
        if (frames == 0)
            return;
        const size_t bytes = frames * frameBytes();
        if (out >= 0) {
            const char *from = waiting.data() + head;
            size_t left = bytes;
            while (left > 0) {
                const ssize_t n = write(out, from, left);
                if (n <= 0)
                    break;
                from += n;
                left -= size_t(n);
            }
        }
        head += bytes;
        played += frames;
        if (head == waiting.size()) {
            waiting.clear();
            head = 0;
        }
    }
    void forget()
    {
        waiting.clear();
        head = 0;
        written = 0;
        played = 0;
    }
};

PacedOutput *paced(snd_pcm_ioplug_t *io)
{
    return static_cast<PacedOutput *>(io->private_data);
}

int pacedStart(snd_pcm_ioplug_t *io)
{
    PacedOutput *p = paced(io);
    p->running = true;
    p->dry = false;
    p->at = nowNs();
    return 0;
}

int pacedStop(snd_pcm_ioplug_t *io)
{
    PacedOutput *p = paced(io);
    p->advance();
    p->running = false;
    // What was not played by now is dropped, as a card drops it.
    p->waiting.clear();
    p->head = 0;
    p->written = p->played;
    return 0;
}

snd_pcm_sframes_t pacedPointer(snd_pcm_ioplug_t *io)
{
    PacedOutput *p = paced(io);
    p->advance();
    if (p->dry)
        return -EPIPE;
    return snd_pcm_sframes_t(p->played);
}

snd_pcm_sframes_t pacedTransfer(snd_pcm_ioplug_t *io, const snd_pcm_channel_area_t *areas, snd_pcm_uframes_t offset,
                                snd_pcm_uframes_t size)
{
    PacedOutput *p = paced(io);
    p->advance();
    const char *from = static_cast<const char *>(areas[0].addr) + (areas[0].first + offset * areas[0].step) / 8;
    p->waiting.insert(p->waiting.end(), from, from + size * p->frameBytes());
    p->written += size;
    return snd_pcm_sframes_t(size);
}

int pacedPrepare(snd_pcm_ioplug_t *io)
{
    PacedOutput *p = paced(io);
    p->running = false;
    p->paused = false;
    p->dry = false;
    p->forget();
    return 0;
}

int pacedPause(snd_pcm_ioplug_t *io, int enable)
{
    PacedOutput *p = paced(io);
    p->advance();
    p->paused = enable != 0;
    p->at = nowNs();
    return 0;
}

int pacedPollRevents(snd_pcm_ioplug_t *io, struct pollfd *pfd, unsigned int nfds, unsigned short *revents)
{
    PacedOutput *p = paced(io);
    std::uint64_t ticks = 0;
    if (nfds > 0 && (pfd[0].revents & POLLIN))
        (void)!read(p->timer, &ticks, sizeof ticks);
    p->advance();
    const snd_pcm_uframes_t queued = p->written - p->played;
    const snd_pcm_uframes_t room = io->buffer_size > queued ? io->buffer_size - queued : 0;
    *revents = room >= io->period_size || (io->state == SND_PCM_STATE_DRAINING && queued == 0) ? POLLOUT : 0;
    return 0;
}

int pacedDelay(snd_pcm_ioplug_t *io, snd_pcm_sframes_t *delay)
{
    PacedOutput *p = paced(io);
    p->advance();
    *delay = snd_pcm_sframes_t(p->written - p->played) + snd_pcm_sframes_t(std::uint64_t(p->latencyMs) * io->rate / 1000);
    return 0;
}

int pacedClose(snd_pcm_ioplug_t *io)
{
    PacedOutput *p = paced(io);
    if (p->out >= 0)
        close(p->out);
    if (p->timer >= 0)
        close(p->timer);
    delete p;
    return 0;
}

const snd_pcm_ioplug_callback_t pacedCallbacks = {
    pacedStart,       // start
    pacedStop,        // stop
    pacedPointer,     // pointer
    pacedTransfer,    // transfer
    pacedClose,       // close
    nullptr,          // hw_params
    nullptr,          // hw_free
    nullptr,          // sw_params
    pacedPrepare,     // prepare
    nullptr,          // drain: the library waits on the poll descriptor until all is played
    pacedPause,       // pause
    nullptr,          // resume
    nullptr,          // poll_descriptors_count
    nullptr,          // poll_descriptors
    pacedPollRevents, // poll_revents
    nullptr,          // dump
    pacedDelay,       // delay
    nullptr,          // query_chmaps
    nullptr,          // get_chmap
    nullptr,          // set_chmap
};

unsigned latencyOf(const std::string &folder)
{
    unsigned ms = 0;
    if (FILE *f = std::fopen((folder + "/latency").c_str(), "r")) {
        if (std::fscanf(f, "%u", &ms) != 1)
            ms = 0;
        std::fclose(f);
    }
    return ms;
}

int openPaced(snd_pcm_t **pcmp, const char *name, const std::string &file, snd_pcm_stream_t stream, int mode)
{
    if (stream != SND_PCM_STREAM_PLAYBACK)
        return -EINVAL;
    auto *p = new PacedOutput;
    const std::string folder = file.substr(0, file.rfind('/'));
    p->latencyMs = latencyOf(folder);
    p->smallBuffer = access((folder + "/small-buffer").c_str(), F_OK) == 0;
    // Each opening adds to the file: it holds all that was played, one sound after the other.
    p->out = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    // The poll descriptor: a timer that wakes the player every few milliseconds, to look at the
    // room the play head has made.
    p->timer = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    const itimerspec every{{0, 2000000}, {0, 2000000}};
    if (p->out < 0 || p->timer < 0 || timerfd_settime(p->timer, 0, &every, nullptr) < 0) {
        pacedClose(&p->io);
        return -EIO;
    }
    p->io.version = SND_PCM_IOPLUG_VERSION;
    p->io.name = "Quorelle test sound card";
    p->io.flags = SND_PCM_IOPLUG_FLAG_BOUNDARY_WA | SND_PCM_IOPLUG_FLAG_MONOTONIC;
    p->io.poll_fd = p->timer;
    p->io.poll_events = POLLIN;
    p->io.mmap_rw = 0;
    p->io.callback = &pacedCallbacks;
    p->io.private_data = p;
    int err = snd_pcm_ioplug_create(&p->io, name, stream, mode);
    if (err < 0) {
        pacedClose(&p->io);
        return err;
    }
    const unsigned int access[] = {SND_PCM_ACCESS_RW_INTERLEAVED};
    const unsigned int formats[] = {SND_PCM_FORMAT_S16_LE, SND_PCM_FORMAT_S32_LE, SND_PCM_FORMAT_FLOAT_LE};
    if ((err = snd_pcm_ioplug_set_param_list(&p->io, SND_PCM_IOPLUG_HW_ACCESS, 1, access)) < 0
        || (err = snd_pcm_ioplug_set_param_list(&p->io, SND_PCM_IOPLUG_HW_FORMAT, 3, formats)) < 0
        || (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_CHANNELS, 1, 8)) < 0
        || (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_RATE, 8000, 192000)) < 0
        || (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_PERIOD_BYTES, 64, 1 << 20)) < 0
        || (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_PERIODS, 2, 64)) < 0
        // A buffer of two seconds of the tests' short sounds at least, unless a small one is asked:
        // a player hands a short sound over whole, and a player's threads held back on a busy
        // machine never starve the card before the sound's end, which would end the sound early
        // (an underrun).
        || (err = snd_pcm_ioplug_set_param_minmax(&p->io, SND_PCM_IOPLUG_HW_BUFFER_BYTES, p->smallBuffer ? 128 : 32000,
                                                  1 << 22)) < 0) {
        snd_pcm_ioplug_delete(&p->io);
        return err;
    }
    *pcmp = p->io.pcm;
    return 0;
}

/// The string a device's settings give `key`; empty when they give none.
std::string configString(snd_config_t *conf, const char *key)
{
    snd_config_iterator_t i, next;
    snd_config_for_each(i, next, conf)
    {
        snd_config_t *entry = snd_config_iterator_entry(i);
        const char *id = nullptr;
        const char *value = nullptr;
        if (snd_config_get_id(entry, &id) == 0 && std::strcmp(id, key) == 0 && snd_config_get_string(entry, &value) == 0)
            return value;
    }
    return std::string();
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int _snd_pcm_quorelle_card_open(snd_pcm_t **pcmp, const char *name,
                                                                        snd_config_t *root, snd_config_t *conf,
                                                                        snd_pcm_stream_t stream, int mode)
{
    (void)name;
    const std::string folder = configString(conf, "folder");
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

// The card's output, which plays at the sound's pace into the file named in its settings.
__attribute__((visibility("default"))) int _snd_pcm_quorelle_paced_open(snd_pcm_t **pcmp, const char *name,
                                                                         snd_config_t *root, snd_config_t *conf,
                                                                         snd_pcm_stream_t stream, int mode)
{
    (void)root;
    const std::string file = configString(conf, "file");
    if (file.empty())
        return -EINVAL;
    return openPaced(pcmp, name, file, stream, mode);
}

// The versions the sound library asks of a device's and a hook's entry.
__attribute__((visibility("default"))) char __snd_pcm_quorelle_card_open_dlsym_pcm_001;
__attribute__((visibility("default"))) char __snd_pcm_quorelle_paced_open_dlsym_pcm_001;
__attribute__((visibility("default"))) char __snd_pcm_hook_quorelle_card_release_install_dlsym_pcm_001;

} // extern "C"
