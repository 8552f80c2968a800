/* Measures phoneme durations in espeak-ng's own synthesis of a text.
 *
 * Reads UTF-8 text from standard input, one utterance per line, synthesises
 * each line with an espeak-ng voice (French unless the first argument names
 * another) without playing it, and writes one line per phoneme: the phoneme
 * in espeak-ng's ASCII notation, a tab, and its duration in milliseconds. A
 * line holding only "#" ends each utterance.
 *
 * A phoneme lasts from its phoneme event to the next event of the utterance.
 * espeak-ng reports a voiceless stop (p, t, k and the affricate tS) at its
 * release, so its closure silence would count to the phoneme before it: that
 * silence, the run of quiet 5 ms frames right before the event, is given back
 * to the stop. A voiceless stop at the start or after a pause, whose closure
 * cannot be told from the silence, is left out. */
#include <espeak-ng/speak_lib.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

enum { MAX_EVENTS = 20000, MAX_SAMPLES = 22050 * 600 };

static char names[MAX_EVENTS][9];
static int starts[MAX_EVENTS]; /* in samples from the start of the utterance */
static int count;
static int end_sample;
static short* audio;
static int samples_held;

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
  return strcmp(name, "p") == 0 || strcmp(name, "t") == 0 || strcmp(name, "k") == 0 ||
         strcmp(name, "tS") == 0;
}

static int pause(const char* name) {
  return name[0] == '_';
}

int main(int argc, char** argv) {
  const char* voice = argc > 1 ? argv[1] : "fr";
  int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, NULL, espeakINITIALIZE_PHONEME_EVENTS);
  if (rate <= 0) {
    fprintf(stderr, "durations: espeak-ng cannot be initialised\n");
    return 1;
  }
  if (espeak_SetVoiceByName(voice) != EE_OK) {
    fprintf(stderr, "durations: no espeak-ng voice %s\n", voice);
    return 1;
  }
  audio = malloc((size_t)MAX_SAMPLES * sizeof *audio);
  if (audio == NULL) return 1;
  espeak_SetSynthCallback(on_synth);
  const int frame = rate / 200; /* 5 ms */
  const double quiet = 150.0;   /* RMS of a closure: well below speech */
  const int keep = rate / 100;  /* the phoneme before keeps at least 10 ms */
  static char line[8192];
  while (fgets(line, sizeof line, stdin)) {
    size_t n = strcspn(line, "\r\n");
    line[n] = '\0';
    if (n == 0) continue;
    count = 0;
    end_sample = 0;
    samples_held = 0;
    espeak_Synth(line, n + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, NULL, NULL);
    espeak_Synchronize();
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
  espeak_Terminate();
  free(audio);
  return 0;
}
