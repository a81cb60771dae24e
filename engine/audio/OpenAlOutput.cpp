/*
 * Plays the audio system's voices through OpenAL, on a real device or on a loopback device that
 * mixes on request. Each voice number indexes both sources_ and streams_, which are equally long.
 * Clips held whole are uploaded once and shared by all voices through buffers_, while streamed
 * clips are fed piece by piece by the voice's StreamedVoice. OpenAL acts on the current context,
 * so the calls that work on voices and buffers begin with makeCurrent(). The owner has to call
 * serviceStreams() regularly, and releaseUnusedBuffers() once clips may have been let go.
 */
#include "engine/audio/detail/OpenAlOutput.h"

#include "engine/audio/Pcm16.h"
#include "engine/core/Log.h"
#include "engine/audio/detail/OpenAlLibrary.h"

#include <AL/efx.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

namespace sl::detail {

namespace {

ALfloat toAl(float v) { return static_cast<ALfloat>(v); }

// World (left-handed, z forward) to OpenAL (right-handed, -z forward).
void toAlVector(const Vec3& v, ALfloat out[3]) {
    out[0] = toAl(v.x);
    out[1] = toAl(v.y);
    // Mirroring one axis changes the handedness: world (1, 2, 3) becomes (1, 2, -3). Positions and
    // directions convert alike.
    out[2] = toAl(-v.z);
}

std::string alcErrorText(ALCdevice* device) {
    // Reading the error also clears it, so this must be called straight after the failing call,
    // and only once.
    const ALCenum code = openal::api().alcGetError(device);
    const ALCchar* text = openal::api().alcGetString(device, code);
    return text ? text : "unknown error";
}

// OpenAL Soft reads its settings once, at its first call. On a machine with no
// sound card nodes the ALSA and OSS backends can only fail, and libasound prints
// a screenful of errors while doing so; leave them out (sound servers such as
// PulseAudio are still tried) and keep OpenAL's own error lines quiet, so a
// machine without sound gets just our one line. Settings the user made win.
void chooseBackendsBeforeFirstUse() {
#ifdef __linux__
    std::error_code error;
    // The error_code overload makes a failed lookup count as "not there" instead of throwing.
    if (std::getenv("ALSOFT_DRIVERS") || std::filesystem::exists("/dev/snd", error)) return;
    // The final 0 means a variable that is already set keeps its value.
    setenv("ALSOFT_DRIVERS", "-alsa,-oss", 0);
    setenv("ALSOFT_LOGLEVEL", "0", 0);
#endif
}

}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::openDevice(const std::string& deviceName, int voices,
                                                       std::string& whyNot) {
    chooseBackendsBeforeFirstUse();
    if (!openal::open(whyNot)) return nullptr;
    // From here on an early return destroys `out`, and its destructor closes whatever has been
    // opened so far.
    auto out = std::make_unique<OpenAlOutput>(Key{});
    // A null name asks OpenAL for the default device.
    out->device_ = openal::api().alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    if (!out->device_) {
        whyNot = deviceName.empty() ? "no default audio device could be opened"
                                    : "the audio device '" + deviceName + "' could not be opened";
        return nullptr;
    }
    // No effect sends: nothing uses reverb or echo, and OpenAL sizes every
    // voice it prepares (hundreds, however few sources we ask for) for them.
#ifdef __EMSCRIPTEN__
    // The browser's OpenAL has no effects and refuses an attribute it does not know.
    const ALCint attributes[] = {ALC_MONO_SOURCES, voices, 0};
#else
    // The list is made of name and value pairs ended by a 0: the first 0 here is the number of
    // sends, the second is the end mark.
    const ALCint attributes[] = {ALC_MONO_SOURCES, voices, ALC_MAX_AUXILIARY_SENDS, 0, 0};
#endif
    if (!out->createContext(attributes, voices, whyNot)) return nullptr;
    return out;
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openLoopback(int sampleRate, int voices, std::string& whyNot) {
    if (!openal::open(whyNot)) return nullptr;
    // Asked with a null device because the extension is what creates the device in the first
    // place.
    if (!openal::api().alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        whyNot = "the OpenAL library has no loopback extension (ALC_SOFT_loopback)";
        return nullptr;
    }
    // Extension functions are looked up by name at run time, and a missing one comes back null, so
    // all three are checked before use.
    auto openLoopbackDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(openal::api().alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto out = std::make_unique<OpenAlOutput>(Key{});
    out->renderSamples_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(openal::api().alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    auto isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        openal::api().alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    if (!openLoopbackDevice || !out->renderSamples_ || !isFormatSupported) {
        whyNot = "the OpenAL loopback functions are missing";
        return nullptr;
    }
    out->device_ = openLoopbackDevice(nullptr);
    if (!out->device_) {
        whyNot = "the OpenAL loopback device could not be opened";
        return nullptr;
    }
    // The rate and format have to be accepted before the context is created with them, and a
    // refusal here can give the rate in its message.
    if (!isFormatSupported(out->device_, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        whyNot = "the loopback device cannot mix stereo floats at " + std::to_string(sampleRate) + " Hz";
        return nullptr;
    }
    out->loopback_ = true;
    // No limiter and no HRTF: offline renders must be the plain mix, sample-exact.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,     ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,            sampleRate,
                                 ALC_HRTF_SOFT,            ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,
                                 ALC_MONO_SOURCES,         voices,
                                 ALC_MAX_AUXILIARY_SENDS,  0,
                                 0};
    if (!out->createContext(attributes, voices, whyNot)) return nullptr;
    return out;
}

bool OpenAlOutput::createContext(const int* attributes, int voices, std::string& whyNot) {
    // Shared by both ways of opening. On false the caller drops the half-built object and the
    // destructor cleans up, so nothing is undone here.
    context_ = openal::api().alcCreateContext(device_, attributes);
    if (!context_) {
        whyNot = "no OpenAL context: " + alcErrorText(device_);
        return false;
    }
    // The extension query, distance model and sources below all belong to the current context.
    makeCurrent();
    ALCint frequency = 0;
    // The device may run at another rate than the one requested, so the real one is read back.
    openal::api().alcGetIntegerv(device_, ALC_FREQUENCY, 1, &frequency);
    sampleRate_ = frequency;
    floatBuffers_ = openal::api().alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
    // With this model a source's gain falls in a straight line between its reference and maximum
    // distance; apply() sets both for spatial sounds.
    openal::api().alDistanceModel(AL_LINEAR_DISTANCE_CLAMPED);
    openal::api().alDopplerFactor(0.0f);  // nothing sets velocities; keep pitch exactly as asked
    // Clears any earlier error, so the check in the loop sees only what alGenSources reports.
    openal::api().alGetError();
    for (int i = 0; i < voices; ++i) {
        ALuint source = 0;
        openal::api().alGenSources(1, &source);
        // A refusal is not a failure as long as one source was made: if 32 are wanted and the 21st
        // is refused, the output runs with 20 voices.
        if (openal::api().alGetError() != AL_NO_ERROR) break;
        sources_.push_back(source);
    }
    if (sources_.empty()) {
        whyNot = "OpenAL gave no sources";
        return false;
    }
    // Sized by the sources obtained, not the voices requested, so one index fits both lists.
    streams_ = std::vector<StreamedVoice>(sources_.size());
    return true;
}

// Also runs on objects whose opening stopped halfway, hence the null checks. The order matters:
// OpenAL will not delete a buffer that a source still uses, so sources are stopped and detached
// first, then stream buffers, sources and cached buffers go.
OpenAlOutput::~OpenAlOutput() {
    if (context_) {
        makeCurrent();
        for (ALuint source : sources_) {
            openal::api().alSourceStop(source);
            openal::api().alSourcei(source, AL_BUFFER, 0);
        }
        streams_.clear();  // their buffers, now detached
        if (!sources_.empty()) openal::api().alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
        for (auto& [clip, cached] : buffers_) openal::api().alDeleteBuffers(1, &cached.buffer);
        // A context should not be current when it is destroyed, and a device can be closed only
        // after its contexts are gone.
        openal::api().alcMakeContextCurrent(nullptr);
        openal::api().alcDestroyContext(context_);
    }
    if (device_) openal::api().alcCloseDevice(device_);
}

void OpenAlOutput::makeCurrent() const {
    // Switches only when another context is current, which keeps the call cheap enough to open
    // nearly every method.
    if (openal::api().alcGetCurrentContext() != context_) openal::api().alcMakeContextCurrent(context_);
}

// Returns the clip's shared buffer, uploading it on first use, or 0 if the upload fails. The
// context must already be current. Streamed clips do not come here; start() handles them
// separately.
ALuint OpenAlOutput::bufferFor(const AudioClipPtr& clip) {
    auto it = buffers_.find(clip.get());
    if (it != buffers_.end()) {
        // The key is a bare address, which the allocator can reuse. The weak reference tells the
        // cases apart: for a freed clip lock() gives null, which never equals the clip being
        // played.
        if (it->second.clip.lock() == clip) return it->second.buffer;
        // A new clip at the address of a freed one: the old buffer is unused.
        openal::api().alDeleteBuffers(1, &it->second.buffer);
        buffers_.erase(it);
    }
    // Starts from a clean error state, so the check after the upload cannot trip over an older
    // error.
    openal::api().alGetError();
    ALuint buffer = 0;
    openal::api().alGenBuffers(1, &buffer);
    const auto rate = static_cast<ALsizei>(clip->sampleRate());
    if (clip->format() == AudioClip::Format::Int16) {
        auto samples = clip->int16Samples();
        // OpenAL copies the samples during this call, so they need not outlive it. The formats are
        // mono because OpenAL positions only mono buffers in space.
        openal::api().alBufferData(buffer, AL_FORMAT_MONO16, samples.data(), static_cast<ALsizei>(samples.size_bytes()), rate);
    } else if (floatBuffers_) {
        auto samples = clip->floatSamples();
        openal::api().alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(), static_cast<ALsizei>(samples.size_bytes()), rate);
    } else {
        // Without the float extension the samples are converted to 16-bit first; the temporary
        // vector only has to last until the upload returns.
        const std::vector<std::int16_t> converted = toPcm16(clip->floatSamples());
        openal::api().alBufferData(buffer, AL_FORMAT_MONO16, converted.data(),
                     static_cast<ALsizei>(converted.size() * sizeof(std::int16_t)), rate);
    }
    // OpenAL keeps the first error until it is read, so this one check covers both creating and
    // filling the buffer.
    if (openal::api().alGetError() != AL_NO_ERROR) {
        logError("audio clip '{}' could not be uploaded to the audio device; it will not be heard", clip->name());
        openal::api().alDeleteBuffers(1, &buffer);
        return 0;
    }
    // Holds the clip weakly, so the cache never keeps a clip alive. Failed uploads are not
    // entered, so the next play of that clip tries again.
    buffers_[clip.get()] = CachedBuffer{clip, buffer};
    return buffer;
}

void OpenAlOutput::start(int voice, const AudioClipPtr& clip, const PlaybackSettings& settings, float gain) {
    makeCurrent();
    const ALuint source = sources_[static_cast<std::size_t>(voice)];
    StreamedVoice& stream = streams_[static_cast<std::size_t>(voice)];
    // The voice may have been taken from a sound still under way. Its stream and source are
    // stopped first, since OpenAL refuses to change the buffer of a playing source.
    stream.stop(source);
    openal::api().alSourceStop(source);
    if (clip->format() == AudioClip::Format::Streamed) {
        // A source that still has a whole-clip buffer attached rejects queued ones, so it is
        // emptied before the stream starts.
        openal::api().alSourcei(source, AL_BUFFER, 0);
        apply(voice, settings, gain);
        openal::api().alSourceRewind(source);
        stream.start(source, clip, settings.loop);
        return;
    }
    const ALuint buffer = bufferFor(clip);
    // Done even when the buffer is 0: that detaches the previous clip, so it cannot be heard again
    // and its buffer can be deleted.
    openal::api().alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // The source stays stopped, isPlaying() answers false, and the audio system takes the voice
    // back at its next endFrame().
    if (buffer == 0) return;
    // Settings go in before the source plays, so the first mixed samples already have the right
    // gain, pitch and place.
    apply(voice, settings, gain);
    openal::api().alSourceRewind(source);
    openal::api().alSourcePlay(source);
}

// Sends the complete settings each time, because a source keeps the values of whatever it played
// before.
void OpenAlOutput::apply(int voice, const PlaybackSettings& settings, float gain) {
    makeCurrent();
    const ALuint source = sources_[static_cast<std::size_t>(voice)];
    openal::api().alSourcef(source, AL_GAIN, toAl(std::clamp(gain, 0.0f, 1.0f)));
    openal::api().alSourcef(source, AL_PITCH, toAl(settings.heardPitch()));
    StreamedVoice& stream = streams_[static_cast<std::size_t>(voice)];
    if (stream.active()) {
        // A stream has to wrap round to the clip's beginning itself; AL_LOOPING would repeat only
        // the pieces now queued.
        stream.setLoop(settings.loop);
    } else {
        openal::api().alSourcei(source, AL_LOOPING, settings.loop ? AL_TRUE : AL_FALSE);
    }
    if (settings.spatial) {
        const float minDistance = std::max(settings.minDistance, 0.0f);
        // Keeps the range from being empty or reversed, as the fade divides by its width: a
        // minimum of 5 with a maximum of 2 becomes 5 to 5.001. For 1 to 500, a sound 250.5 away is
        // heard at half gain.
        const float maxDistance = std::max(settings.maxDistance, minDistance + 0.001f);
        ALfloat position[3];
        toAlVector(settings.position, position);
        openal::api().alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
        openal::api().alSourcefv(source, AL_POSITION, position);
        openal::api().alSourcef(source, AL_REFERENCE_DISTANCE, toAl(minDistance));
        openal::api().alSourcef(source, AL_MAX_DISTANCE, toAl(maxDistance));
        // Set back to 1 because a non-spatial sound may have left 0 on this source.
        openal::api().alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // On the listener: centred and never attenuated.
        openal::api().alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        openal::api().alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        openal::api().alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

void OpenAlOutput::stop(int voice) {
    makeCurrent();
    const ALuint source = sources_[static_cast<std::size_t>(voice)];
    streams_[static_cast<std::size_t>(voice)].stop(source);
    openal::api().alSourceStop(source);
    // An attached buffer cannot be deleted, so letting go of it here is what allows
    // releaseUnusedBuffers() to remove it later.
    openal::api().alSourcei(source, AL_BUFFER, 0);
}

bool OpenAlOutput::isPlaying(int voice) const {
    makeCurrent();
    const StreamedVoice& stream = streams_[static_cast<std::size_t>(voice)];
    // The source state alone does not settle it for a stream, which may be under way while still
    // waiting for its samples.
    if (stream.active()) return stream.playing(sources_[static_cast<std::size_t>(voice)]);
    ALint state = AL_STOPPED;
    // Initial, paused and stopped all count as not playing.
    openal::api().alGetSourcei(sources_[static_cast<std::size_t>(voice)], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlOutput::setListener(const Vec3& position, const Vec3& forward, const Vec3& up) {
    makeCurrent();
    ALfloat p[3];
    toAlVector(position, p);
    // OpenAL takes the orientation as six floats, forward and then up. World forward (0, 0, 1)
    // turns into (0, 0, -1), which is straight ahead in OpenAL.
    ALfloat orientation[6];
    toAlVector(forward, orientation);
    toAlVector(up, orientation + 3);
    openal::api().alListenerfv(AL_POSITION, p);
    openal::api().alListenerfv(AL_ORIENTATION, orientation);
}

// Call this after finished voices have been stopped: a buffer can be deleted only once no source
// uses it.
void OpenAlOutput::releaseUnusedBuffers() {
    makeCurrent();
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            openal::api().alDeleteBuffers(1, &it->second.buffer);
            // erase() returns the next entry, so the iterator is advanced by hand only when
            // nothing was removed.
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

void OpenAlOutput::serviceStreams() {
    makeCurrent();
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        // Idle voices and those playing a whole clip have no active stream and are passed over.
        if (streams_[i].active()) streams_[i].service(sources_[i]);
    }
}

bool OpenAlOutput::render(float* out, int frames) {
    // renderSamples_ is looked up only by openLoopback(), so a real device must not get past this
    // line.
    if (!loopback_ || frames <= 0) return false;
    makeCurrent();
    // Writes interleaved stereo floats, the format the context was created with, so `out` needs
    // room for frames * 2 values. This call is also what moves loopback sounds on.
    renderSamples_(device_, out, static_cast<ALCsizei>(frames));
    return true;
}

}  // namespace sl::detail
