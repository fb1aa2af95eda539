// Music composed in code: each piece is a chord progression, a motif-driven melody, bass,
// arpeggio, pad and percussion, rendered through FluidSynth with a General MIDI soundfont
// and encoded to MP3 with LAME. Each piece ends on its tonic and its reverb tail is folded
// onto its start, so it loops cleanly.
#include "Generator.h"
#include "Canvas.h"
#include "Rng.h"
#include "Wav.h"

#include <cstdlib>

#include <fluidsynth.h>
#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace tv::assets {

namespace {

constexpr int kRate = 44100;

struct Note {
    double start, length; // beats
    int channel, key, velocity;
};

struct Instruments {
    int melody = 73, counter = -1, pad = 49, bass = 43, arp = 46, choir = -1;
};

enum class Drums { None, Timpani, Battle, Soft };

struct PieceSpec {
    std::string file;
    int bpm;
    int root;                      // MIDI key of the tonic, around the bass register's octave above
    std::vector<int> scale;        // semitone steps of the mode
    std::vector<int> progression;  // chord root per bar, as scale degree (0-based); repeats
    int bars;
    Instruments ins;
    Drums drums;
    const char* form;              // phrase letters, four bars each
    uint64_t seed;
    double arpRate = 2;            // arpeggio notes per beat, 0 for none
    double melodyDensity = 1.0;    // shorter notes when above 1
    int melodyShift = 12;          // the melody's octave above the tonic
};

int scaleKey(const PieceSpec& p, int degree, int octaveBase) {
    int n = int(p.scale.size());
    int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    int d = degree - oct * n;
    return octaveBase + oct * 12 + p.scale[size_t(d)];
}

std::vector<int> chordDegrees(int rootDegree) { return {rootDegree, rootDegree + 2, rootDegree + 4}; }

bool inChord(const PieceSpec& p, int key, int rootDegree) {
    for (int d : chordDegrees(rootDegree))
        if (((scaleKey(p, d, p.root) - key) % 12 + 12) % 12 == 0) return true;
    return false;
}

// The chord's three notes in the inversion and octave that moves least from the previous
// voicing (the first chord sits in root position around the tonic).
std::vector<int> nearestVoicing(const PieceSpec& p, int rootDegree, const std::vector<int>& previous) {
    std::vector<int> best;
    int bestCost = 1 << 30;
    for (int inversion = 0; inversion < 3; ++inversion)
        for (int octave = -1; octave <= 1; ++octave) {
            std::vector<int> v;
            for (int i = 0; i < 3; ++i) {
                int d = chordDegrees(rootDegree)[size_t((i + inversion) % 3)] + ((i + inversion) >= 3 ? 7 : 0);
                v.push_back(scaleKey(p, d, p.root + 12 * octave));
            }
            int cost = 0;
            if (previous.empty()) cost = std::abs(v[0] - scaleKey(p, rootDegree, p.root)) + inversion * 2;
            else for (size_t i = 0; i < 3; ++i) cost += std::abs(v[i] - previous[i]);
            // Keep the pad in its register, between the bass and the melody.
            if (v[0] < p.root - 5 || v[2] > p.root + 17) cost += 100;
            if (cost < bestCost) { bestCost = cost; best = v; }
        }
    return best;
}

// Melody notes as scale degrees relative to the tonic an octave and a half up.
struct Motif {
    std::vector<double> rhythm; // beats, summing to 8 (two bars)
    std::vector<int> steps;     // degree steps
};

Motif makeMotif(Rng& rng, double density) {
    static const std::vector<std::vector<double>> slow = {
        {2, 1, 1, 3, 1}, {1.5, 0.5, 1, 1, 4}, {3, 1, 2, 2}, {1, 1, 2, 2, 2}, {2, 2, 1, 1, 2}};
    static const std::vector<std::vector<double>> fast = {
        {0.5, 0.5, 1, 1, 1, 0.5, 0.5, 1, 2}, {1, 0.5, 0.5, 1, 1, 1, 1, 2}, {0.75, 0.25, 1, 1, 1, 0.75, 0.25, 1, 2},
        {0.5, 0.5, 0.5, 0.5, 2, 1, 1, 2}};
    Motif m;
    const auto& pool = density > 1.2 ? fast : slow;
    m.rhythm = pool[size_t(rng.below(int(pool.size())))];
    int pos = 0;
    for (size_t i = 0; i < m.rhythm.size(); ++i) {
        int step = rng.below(5) - 2;
        if (step == 0 && rng.uniform() < 0.6) step = rng.uniform() < 0.5 ? 1 : -1; // few repeated notes
        if (rng.uniform() < 0.25) step = rng.uniform() < 0.5 ? 3 : -3;
        if (pos + step > 5) step = -std::abs(step);
        if (pos + step < -4) step = std::abs(step);
        pos += step;
        m.steps.push_back(step);
    }
    return m;
}

std::vector<Note> compose(const PieceSpec& p) {
    enum { MEL = 0, PAD = 1, BASS = 2, ARP = 3, CHOIR = 4, COUNTER = 5, DRUM = 9 };
    std::vector<Note> notes;
    Rng rng(p.seed);
    auto chordAt = [&](int bar) { return p.progression[size_t(bar) % p.progression.size()]; };
    // Motifs for the phrase letters.
    Motif motifs[4] = {makeMotif(rng, p.melodyDensity), makeMotif(rng, p.melodyDensity), makeMotif(rng, p.melodyDensity),
                       makeMotif(rng, p.melodyDensity)};
    std::string form = p.form;
    int phrases = (p.bars + 3) / 4;
    std::vector<int> padVoicing;
    int degree = 7; // melody position in scale degrees from the tonic (an octave up)
    for (int ph = 0; ph < phrases; ++ph) {
        char letter = form[size_t(ph) % form.size()];
        bool intro = ph == 0 && p.bars >= 16;
        bool lastPhrase = ph == phrases - 1;
        int barStart = ph * 4;
        for (int b = barStart; b < std::min(p.bars, barStart + 4); ++b) {
            double t0 = b * 4.0;
            int ch = chordAt(b);
            bool climax = letter == 'C' || (ph >= phrases / 2 && ph < phrases - 1);
            int padVel = intro ? 50 : climax ? 72 : 60;
            // Pad: the chord, sustained, in the inversion nearest the last one (smooth voice leading).
            std::vector<int> voicing = nearestVoicing(p, ch, padVoicing);
            padVoicing = voicing;
            for (int k : voicing) notes.push_back({t0, 4.0, PAD, k, padVel});
            if (p.ins.choir >= 0 && (climax || lastPhrase))
                for (int k : voicing) notes.push_back({t0, 4.0, CHOIR, k + 12, padVel - 8});
            // Bass: root on the downbeat, fifth on beat 3 when the tempo is slow enough.
            int bassKey = scaleKey(p, ch, p.root - 12);
            if (p.drums == Drums::Battle) {
                for (int e = 0; e < 8; ++e) notes.push_back({t0 + e * 0.5, 0.45, BASS, e % 4 == 3 ? bassKey + 7 : bassKey, 88});
            } else {
                notes.push_back({t0, 2.0, BASS, bassKey, 80});
                notes.push_back({t0 + 2, 2.0, BASS, scaleKey(p, ch + 4, p.root - 12), 70});
            }
            // Arpeggio over the chord.
            if (p.arpRate > 0 && !intro) {
                std::vector<int> keys;
                for (int d : chordDegrees(ch)) keys.push_back(scaleKey(p, d, p.root + 12));
                keys.push_back(keys[0] + 12);
                keys.push_back(keys[1]);
                int count = int(4 * p.arpRate);
                for (int e = 0; e < count; ++e) {
                    int idx = e % 6 < 4 ? e % 6 : 6 - e % 6;
                    notes.push_back({t0 + e / p.arpRate, 1.2 / p.arpRate, ARP, keys[size_t(idx) % keys.size()], e % 4 == 0 ? 70 : 55});
                }
            }
            // Percussion.
            if (p.drums == Drums::Timpani && !intro) {
                notes.push_back({t0, 1, DRUM, 41, climax ? 100 : 75});
                if (climax) notes.push_back({t0 + 3.5, 0.5, DRUM, 41, 70});
            } else if (p.drums == Drums::Battle) {
                for (int e = 0; e < 4; ++e) notes.push_back({t0 + e, 0.5, DRUM, 36, 105});
                notes.push_back({t0 + 1, 0.5, DRUM, 38, 95});
                notes.push_back({t0 + 3, 0.5, DRUM, 38, 95});
                notes.push_back({t0 + 3.5, 0.25, DRUM, 45, 80});
                notes.push_back({t0 + 3.75, 0.25, DRUM, 41, 85});
                if (b % 4 == 0) notes.push_back({t0, 2, DRUM, 49, 90});
            } else if (p.drums == Drums::Soft && !intro) {
                notes.push_back({t0, 0.5, DRUM, 41, 60});
                notes.push_back({t0 + 2.5, 0.5, DRUM, 45, 45});
            }
        }
        if (intro) continue;
        // Melody: the phrase's motif over bars 1-2, a variation over bars 3-4, ending on a chord tone.
        int li = letter == 'B' ? 1 : letter == 'C' ? 2 : 0;
        for (int half = 0; half < 2; ++half) {
            // A later 'A' phrase answers with the fourth motif in its second half.
            const Motif& m = motifs[half == 1 && letter == 'A' && ph % 2 == 1 ? 3 : li];
            double t = barStart * 4.0 + half * 8.0;
            for (size_t i = 0; i < m.rhythm.size(); ++i) {
                int bar = int(t / 4);
                if (bar >= p.bars) break;
                int step = m.steps[i];
                if (half == 1 && i >= m.rhythm.size() / 2) step = -step; // answer the question
                degree += step;
                degree = std::clamp(degree, 3, 12);
                int key = scaleKey(p, degree, p.root + p.melodyShift);
                bool strong = std::fmod(t, 2.0) < 0.01 || m.rhythm[i] >= 2;
                if (strong && !inChord(p, key, chordAt(bar))) {
                    // Move to the nearest chord tone on strong beats.
                    for (int dd : {1, -1, 2, -2}) {
                        if (inChord(p, scaleKey(p, degree + dd, p.root), chordAt(bar))) { degree += dd; break; }
                    }
                    key = scaleKey(p, degree, p.root + p.melodyShift);
                }
                bool last = half == 1 && i + 1 == m.rhythm.size();
                if (last && lastPhrase) { degree = 7; key = scaleKey(p, 7, p.root + p.melodyShift); }
                int vel = 82 + (strong ? 10 : 0) - rng.below(8);
                notes.push_back({t, m.rhythm[i] * 0.95, MEL, key, vel});
                if (p.ins.counter >= 0 && (letter == 'B' || letter == 'C') && strong)
                    notes.push_back({t, m.rhythm[i] * 0.95, COUNTER, scaleKey(p, degree - 2, p.root), vel - 20});
                t += m.rhythm[i];
            }
        }
    }
    return notes;
}

struct FluidDeleter {
    void operator()(fluid_settings_t* s) const { delete_fluid_settings(s); }
    void operator()(fluid_synth_t* s) const { delete_fluid_synth(s); }
};

std::vector<float> render(const PieceSpec& p, const std::vector<Note>& notes, const std::string& soundFont) {
    static std::once_flag quiet;
    std::call_once(quiet, [] {
        // The soundfont's harmless modulator notes would otherwise fill the build log.
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    });
    std::unique_ptr<fluid_settings_t, FluidDeleter> settings(new_fluid_settings());
    fluid_settings_setnum(settings.get(), "synth.sample-rate", kRate);
    fluid_settings_setint(settings.get(), "synth.cpu-cores", 1);
    fluid_settings_setint(settings.get(), "synth.reverb.active", 1);
    fluid_settings_setint(settings.get(), "synth.chorus.active", 1);
    fluid_settings_setnum(settings.get(), "synth.gain", 0.5);
    fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.75);
    fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.3);
    fluid_settings_setnum(settings.get(), "synth.reverb.width", 0.8);
    fluid_settings_setnum(settings.get(), "synth.reverb.level", 0.45);
    fluid_settings_setint(settings.get(), "synth.polyphony", 256);
    std::unique_ptr<fluid_synth_t, FluidDeleter> synth(new_fluid_synth(settings.get()));
    if (fluid_synth_sfload(synth.get(), soundFont.c_str(), 1) == FLUID_FAILED)
        throw std::runtime_error("cannot load the soundfont " + soundFont);
    auto program = [&](int ch, int prog) { if (prog >= 0) fluid_synth_program_change(synth.get(), ch, prog); };
    program(0, p.ins.melody);
    program(1, p.ins.pad);
    program(2, p.ins.bass);
    program(3, p.ins.arp);
    program(4, p.ins.choir);
    program(5, p.ins.counter >= 0 ? p.ins.counter : 0);
    // Mix: channel volumes (CC 7) and a little stereo spread (CC 10).
    const int volume[] = {100, 78, 92, 70, 70, 75, 0, 0, 0, 100};
    const int pan[] = {64, 50, 64, 84, 44, 40, 64, 64, 64, 64};
    for (int ch : {0, 1, 2, 3, 4, 5, 9}) {
        fluid_synth_cc(synth.get(), ch, 7, volume[ch]);
        fluid_synth_cc(synth.get(), ch, 10, pan[ch]);
        fluid_synth_cc(synth.get(), ch, 91, ch == 9 ? 40 : 70);
    }
    struct Event { size_t frame; bool on; int ch, key, vel; };
    std::vector<Event> events;
    const double secPerBeat = 60.0 / p.bpm;
    for (const Note& n : notes) {
        if (n.channel == 4 && p.ins.choir < 0) continue;
        if (n.channel == 5 && p.ins.counter < 0) continue;
        size_t on = size_t(n.start * secPerBeat * kRate), off = size_t((n.start + n.length) * secPerBeat * kRate);
        events.push_back({on, true, n.channel, n.key, std::clamp(n.velocity, 1, 127)});
        events.push_back({off, false, n.channel, n.key, 0});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on); });
    const size_t loopFrames = size_t(p.bars * 4 * secPerBeat * kRate);
    const size_t tail = size_t(4.0 * kRate);
    std::vector<float> left(loopFrames + tail), right(loopFrames + tail);
    size_t pos = 0, ev = 0;
    while (pos < left.size()) {
        while (ev < events.size() && events[ev].frame <= pos) {
            const Event& e = events[ev++];
            if (e.frame >= loopFrames) continue; // nothing starts or ends past the loop point
            if (e.on) fluid_synth_noteon(synth.get(), e.ch, e.key, e.vel);
            else fluid_synth_noteoff(synth.get(), e.ch, e.key);
        }
        if (pos == loopFrames) fluid_synth_all_notes_off(synth.get(), -1);
        size_t next = ev < events.size() ? std::max(events[ev].frame, pos + 1) : left.size();
        if (pos < loopFrames) next = std::min(next, loopFrames);
        next = std::min(next, left.size());
        size_t n = next - pos;
        fluid_synth_write_float(synth.get(), int(n), left.data(), int(pos), 1, right.data(), int(pos), 1);
        pos = next;
    }
    // Fold the tail onto the start so the loop point is seamless.
    std::vector<float> out(loopFrames * 2);
    for (size_t i = 0; i < loopFrames; ++i) {
        float l = left[i], r = right[i];
        if (i < tail) { l += left[loopFrames + i]; r += right[loopFrames + i]; }
        out[i * 2] = l;
        out[i * 2 + 1] = r;
    }
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::abs(v));
    if (peak > 0) for (float& v : out) v *= 0.89f / peak;
    return out;
}

std::string encodeMp3(const std::vector<float>& interleaved) {
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, kRate);
    lame_set_out_samplerate(gf, kRate);
    lame_set_num_channels(gf, 2);
    lame_set_brate(gf, 128);
    lame_set_quality(gf, 5);
    lame_set_VBR(gf, vbr_off);
    if (lame_init_params(gf) < 0) { lame_close(gf); throw std::runtime_error("LAME rejected its settings"); }
    const size_t frames = interleaved.size() / 2;
    std::vector<float> l(frames), r(frames);
    for (size_t i = 0; i < frames; ++i) { l[i] = interleaved[i * 2]; r[i] = interleaved[i * 2 + 1]; }
    std::string out;
    const size_t chunk = 8192;
    std::vector<unsigned char> buf(size_t(1.25 * chunk + 7200));
    for (size_t at = 0; at < frames; at += chunk) {
        int n = int(std::min(chunk, frames - at));
        int got = lame_encode_buffer_ieee_float(gf, l.data() + at, r.data() + at, n, buf.data(), int(buf.size()));
        if (got < 0) { lame_close(gf); throw std::runtime_error("LAME failed to encode"); }
        out.append(reinterpret_cast<char*>(buf.data()), size_t(got));
    }
    int got = lame_encode_flush(gf, buf.data(), int(buf.size()));
    if (got > 0) out.append(reinterpret_cast<char*>(buf.data()), size_t(got));
    // The first frame was kept free for the LAME/Info tag: it tells decoders the encoder's delay
    // and padding, so players that honour it loop the piece without a gap.
    std::vector<unsigned char> tag(2880);
    size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    if (tagSize > 0 && tagSize <= out.size()) out.replace(0, tagSize, reinterpret_cast<char*>(tag.data()), tagSize);
    lame_close(gf);
    return out;
}

const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};
const std::vector<int> kPhrygian = {0, 1, 3, 5, 7, 8, 10};
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kHarmonic = {0, 2, 3, 5, 7, 8, 11};

std::vector<PieceSpec> pieces() {
    // Instruments: melody, counter-melody, pad, bass, arpeggio, choir (General MIDI programs, 0-based).
    return {
        // The title theme: slow, heroic and sad; horn over strings and choir.
        {"rc.mp3", 76, 50, kMinor, {0, 5, 2, 6, 0, 3, 4, 4}, 32, {60, 42, 49, 43, 46, 52}, Drums::Timpani, "AABCAB", 101, 1, 1.0},
        // Music of the introductory video: rising, expectant.
        {"e.mp3", 84, 48, kDorian, {0, 3, 0, 6, 5, 3, 4, 4}, 16, {68, -1, 48, 43, 46, 52}, Drums::Timpani, "AB", 102, 2, 1.0},
        // A level in the woods: harp and flute, gentle.
        {"forest.mp3", 92, 57, kDorian, {0, 6, 3, 0, 0, 6, 4, 4}, 32, {73, 71, 49, 32, 46, -1}, Drums::Soft, "AABA", 103, 2, 1.0},
        // Crypts and caves: low, uneasy.
        {"dungeon.mp3", 70, 52, kPhrygian, {0, 1, 0, 6, 5, 1, 4, 0}, 24, {42, 70, 49, 43, 11, 53}, Drums::Timpani, "AABA", 104, 1, 1.0, 0},
        // The village: warm and light.
        {"village.mp3", 104, 55, kMajor, {0, 3, 4, 0, 5, 3, 4, 4}, 32, {74, 24, 48, 32, 25, -1}, Drums::Soft, "AABA", 105, 2, 1.3},
        // Conversation: quiet strings and lute.
        {"dialog.mp3", 80, 53, kDorian, {0, 3, 6, 3, 0, 5, 4, 4}, 20, {24, -1, 49, 43, 46, -1}, Drums::None, "AB", 106, 2, 1.0},
        // The boss: driving drums and brass.
        {"boss.mp3", 138, 52, kHarmonic, {0, 0, 5, 4, 0, 0, 1, 4}, 40, {61, 57, 48, 33, 45, 52}, Drums::Battle, "AABCAC", 107, 2, 1.4},
        // The story scrolls: solemn, choral.
        {"story.mp3", 66, 48, kMinor, {0, 5, 3, 4, 0, 5, 6, 4}, 20, {52, 42, 49, 43, 46, 52}, Drums::Timpani, "AB", 108, 1, 1.0},
        // Victory and credits.
        {"victory.mp3", 96, 53, kMajor, {0, 4, 5, 3, 0, 3, 4, 4}, 24, {60, 56, 48, 43, 46, 52}, Drums::Timpani, "ABAC", 109, 2, 1.1},
    };
}

} // namespace

// A piece the quest names that is not composed above: a new piece in the manner its name suggests.
PieceSpec pieceFor(const std::string& name, const std::vector<PieceSpec>& all) {
    auto has = [&](const char* w) { return name.find(w) != std::string::npos; };
    const char* like = "forest.mp3";
    if (has("boss") || has("battle") || has("fight") || has("war")) like = "boss.mp3";
    else if (has("dungeon") || has("cave") || has("crypt") || has("tomb") || has("dark") || has("mine")) like = "dungeon.mp3";
    else if (has("town") || has("village") || has("inn") || has("tavern") || has("shop") || has("market")) like = "village.mp3";
    else if (has("dialog") || has("talk") || has("calm")) like = "dialog.mp3";
    else if (has("story") || has("scroll") || has("intro") || has("sad")) like = "story.mp3";
    else if (has("end") || has("credit") || has("victory") || has("win")) like = "victory.mp3";
    else if (has("title") || has("theme") || has("menu")) like = "rc.mp3";
    PieceSpec p = all.front();
    for (const PieceSpec& q : all) if (q.file == like) p = q;
    uint64_t h = 1469598103934665603ull;
    for (char ch : name) h = (h ^ uint8_t(ch)) * 1099511628211ull;
    p.seed = h;
    return p;
}

void addMusicJobs(std::vector<Job>& jobs, const Context& ctx) {
    std::vector<PieceSpec> all = pieces();
    std::vector<std::string> extraNames;
    for (const std::string& name : ctx.namedMusic) {
        bool have = false;
        for (const PieceSpec& p : all) have = have || name == p.file;
        if (!have) extraNames.push_back(name);
    }
    std::vector<PieceSpec> specs = all;
    for (const std::string& name : extraNames) {
        PieceSpec p = pieceFor(name, all);
        p.file = name;
        specs.push_back(p);
    }
    for (const PieceSpec& p : specs) {
        double seconds = p.bars * 4 * 60.0 / p.bpm;
        jobs.push_back({std::string("music ") + p.file, 5 + seconds / 10, [p](const Context& ctx) {
            std::vector<Note> notes = compose(p);
            std::vector<float> pcm = render(p, notes, ctx.soundFont);
            if (const char* dump = std::getenv("THORNVALE_ASSETS_PCM")) {
                static const char* names[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
                std::string list;
                for (const Note& n : notes)
                    if (n.channel == 0)
                        list += std::to_string(n.start) + " " + names[n.key % 12] + std::to_string(n.key / 12 - 1) + " " + std::to_string(n.length) + "\n";
                writeFile(std::string(dump) + "/" + p.file + ".txt", list);
                // For listening and measuring: the rendered piece before encoding.
                Stereo s;
                s.resize(pcm.size() / 2);
                for (size_t i = 0; i < s.size(); ++i) { s.left[i] = pcm[i * 2]; s.right[i] = pcm[i * 2 + 1]; }
                writeFile(std::string(dump) + "/" + p.file + ".wav", wavBytes(s, kRate));
            }
            if (!writeFile(ctx.path(std::string("snd/") + p.file), encodeMp3(pcm)))
                throw std::runtime_error("cannot write snd/" + std::string(p.file));
        }});
    }
}

} // namespace tv::assets
