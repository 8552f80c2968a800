/* Measures phoneme durations in espeak-ng's own Arabic synthesis of a text.
 *
 * Reads vowelled Arabic text in UTF-8 from standard input, one utterance per
 * line, synthesises each line with espeak-ng's Arabic voice without playing
 * it, and writes one line per phoneme: the phoneme in espeak-ng's ASCII
 * notation, with ":" after a long vowel, a tab, and its duration in
 * milliseconds. A line holding only "#" ends each utterance. The number of
 * utterances left out goes to standard error.
 *
 * A phoneme lasts from its phoneme event to the next event of the utterance.
 * The events name a long vowel like the short one, so each line is also
 * transcribed (espeak_TextToPhonemes), whose phonemes carry the length mark,
 * and the two lists are matched phoneme by phoneme; an utterance whose lists
 * do not match is left out. espeak-ng reports a voiceless stop (t, k, q, the
 * emphatic t[ and the glottal stop ?) at its release, so its closure silence
 * would count to the phoneme before it: that silence, the run of quiet 5 ms
 * frames right before the event, is given back to the stop. A voiceless stop
 * at the start or after a pause, whose closure cannot be told from the
 * silence, is left out. */
#include <espeak-ng/speak_lib.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { MAX_EVENTS = 20000, MAX_SAMPLES = 22050 * 600, NAME = 9 };

static char names[MAX_EVENTS][NAME];
static int starts[MAX_EVENTS]; /* in samples from the start of the utterance */
static int count;
static int end_sample;
static short* audio;
static int samples_held;

static char written[MAX_EVENTS][NAME]; /* the transcription's phonemes */
static int written_count;

static int on_synth(short* wav, int samples, espeak_EVENT* events) {
  if (wav != NULL && samples > 0 && samples_held + samples <= MAX_SAMPLES) {
    memcpy(audio + samples_held, wav, (size_t)samples * sizeof *wav);
    samples_held += samples;
  }
  for (espeak_EVENT* e = events; e->type != espeakEVENT_LIST_TERMINATED; ++e) {
    if (e->type == espeakEVENT_PHONEME && count < MAX_EVENTS) {
      memcpy(names[count], e->id.string, 8);
      names[count][8] = '\0';
      starts[count++] = e->sample;
    } else if (e->type == espeakEVENT_MSG_TERMINATED || e->type == espeakEVENT_END) {
      end_sample = e->sample;
    }
  }
  return 0;
}

static double rms(int from, int length) {
  double sum = 0.0;
  for (int i = from; i < from + length; ++i) sum += (double)audio[i] * audio[i];
  return sqrt(sum / length);
}

static int voiceless_stop(const char* name) {
  static const char* const stops[] = {"t", "k", "q", "t[", "?"};
  for (size_t i = 0; i < sizeof stops / sizeof *stops; ++i)
    if (strcmp(name, stops[i]) == 0) return 1;
  return 0;
}

static int pause(const char* name) {
  return name[0] == '_';
}

/* The phonemes of the line's transcription, stress marks taken off. */
static void transcribe(const char* line) {
  written_count = 0;
  const void* ptr = line;
  while (ptr != NULL) {
    const char* ph = espeak_TextToPhonemes(&ptr, espeakCHARS_UTF8, ' ' << 8);
    if (ph == NULL) continue;
    const char* p = ph;
    while (*p != '\0') {
      while (*p == ' ') ++p;
      while (*p == '\'' || *p == ',') ++p;
      size_t n = strcspn(p, " ");
      if (n > 0 && written_count < MAX_EVENTS) {
        size_t kept = n < NAME - 1 ? n : NAME - 1;
        memcpy(written[written_count], p, kept);
        written[written_count][kept] = '\0';
        if (!pause(written[written_count])) ++written_count;
      }
      p += n;
    }
  }
}

/* Adds ":" to the event names of long vowels. Returns 0 when the events do
 * not follow the transcription. */
static int mark_long_vowels(void) {
  int w = 0;
  for (int i = 0; i < count; ++i) {
    if (pause(names[i])) continue;
    if (w >= written_count) return 0;
    size_t n = strlen(written[w]);
    int long_vowel = n > 1 && written[w][n - 1] == ':';
    if (strncmp(names[i], written[w], n - (size_t)long_vowel) != 0 ||
        strlen(names[i]) != n - (size_t)long_vowel)
      return 0;
    if (long_vowel && strlen(names[i]) < NAME - 1) strcat(names[i], ":");
    ++w;
  }
  return w == written_count;
}

int main(void) {
  int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, NULL, espeakINITIALIZE_PHONEME_EVENTS);
  if (rate <= 0) {
    fprintf(stderr, "durations: espeak-ng cannot be initialised\n");
    return 1;
  }
  if (espeak_SetVoiceByName("ar") != EE_OK) {
    fprintf(stderr, "durations: no espeak-ng voice ar\n");
    return 1;
  }
  audio = malloc((size_t)MAX_SAMPLES * sizeof *audio);
  if (audio == NULL) return 1;
  espeak_SetSynthCallback(on_synth);
  const int frame = rate / 200; /* 5 ms */
  const double quiet = 150.0;   /* RMS of a closure: well below speech */
  const int keep = rate / 100;  /* the phoneme before keeps at least 10 ms */
  static char line[8192];
  int left_out = 0, utterances = 0;
  while (fgets(line, sizeof line, stdin)) {
    size_t n = strcspn(line, "\r\n");
    line[n] = '\0';
    if (n == 0) continue;
    ++utterances;
    transcribe(line);
    count = 0;
    end_sample = 0;
    samples_held = 0;
    espeak_Synth(line, n + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, NULL, NULL);
    espeak_Synchronize();
    if (!mark_long_vowels()) {
      ++left_out;
      continue;
    }
    for (int i = 1; i < count; ++i) {
      if (!voiceless_stop(names[i]) || pause(names[i - 1])) continue;
      int boundary = starts[i];
      while (boundary - frame >= starts[i - 1] + keep && boundary <= samples_held &&
             rms(boundary - frame, frame) < quiet)
        boundary -= frame;
      starts[i] = boundary;
    }
    for (int i = 0; i < count; ++i) {
      int next = i + 1 < count ? starts[i + 1] : end_sample;
      /* a voiceless stop after silence has no closure to measure */
      if (voiceless_stop(names[i]) && (i == 0 || pause(names[i - 1]))) continue;
      if (next >= starts[i]) printf("%s\t%.1f\n", names[i], 1000.0 * (next - starts[i]) / rate);
    }
    puts("#");
  }
  fprintf(stderr, "durations: %d of %d utterances left out\n", left_out, utterances);
  espeak_Terminate();
  free(audio);
  return 0;
}
