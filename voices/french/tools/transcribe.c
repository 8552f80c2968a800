/* Transcribes a word list with espeak-ng's French voice.
 *
 * Reads UTF-8 words, one per line, from standard input and writes
 * "word<TAB>phonemes" lines to standard output, the phonemes in espeak-ng's
 * ASCII notation separated by spaces. Each word is given to espeak-ng on its
 * own with a full stop after it, so that no word merges with its neighbour.
 * A word that yields more than one clause has its clauses joined by " | ". */
#include <espeak-ng/speak_lib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  const char* voice = argc > 1 ? argv[1] : "fr";
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, NULL, 0) < 0) {
    fprintf(stderr, "transcribe: espeak-ng cannot be initialised\n");
    return 1;
  }
  if (espeak_SetVoiceByName(voice) != EE_OK) {
    fprintf(stderr, "transcribe: no espeak-ng voice %s\n", voice);
    return 1;
  }
  char line[1024];
  char text[1100];
  while (fgets(line, sizeof line, stdin)) {
    size_t n = strcspn(line, "\r\n");
    line[n] = '\0';
    if (n == 0) continue;
    snprintf(text, sizeof text, "%s.", line);
    const void* ptr = text;
    fputs(line, stdout);
    putchar('\t');
    int clauses = 0;
    while (ptr != NULL) {
      const char* ph = espeak_TextToPhonemes(&ptr, espeakCHARS_UTF8, ' ' << 8);
      if (ph == NULL || *ph == '\0') continue;
      if (clauses++ > 0) fputs(" | ", stdout);
      fputs(ph, stdout);
    }
    putchar('\n');
  }
  espeak_Terminate();
  return 0;
}
