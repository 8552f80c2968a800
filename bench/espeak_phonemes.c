/* espeak_phonemes: the peer of voxfront-batch in the side-by-side measurements.
 * Reads a text (the file named by the only argument, or standard input) line by
 * line and prints eSpeak NG's phonemes of every line, one output line per
 * clause, through the library's text-to-phonemes call with the en-us voice. */
#include <espeak-ng/speak_lib.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
  FILE* in = stdin;
  if (argc > 2) {
    fprintf(stderr, "Usage: %s [TEXTFILE]\n", argv[0]);
    return 1;
  }
  if (argc == 2 && (in = fopen(argv[1], "rb")) == NULL) {
    fprintf(stderr, "Cannot read %s\n", argv[1]);
    return 1;
  }
  if (espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, NULL, 0) < 0) {
    fprintf(stderr, "eSpeak NG initialization fails\n");
    return 3;
  }
  if (espeak_SetVoiceByName("en-us") != EE_OK) {
    fprintf(stderr, "No en-us voice\n");
    return 3;
  }
  static char out_buffer[1 << 16];
  setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  char line[4096];
  while (fgets(line, sizeof line, in) != NULL) {
    const void* text = line;
    while (text != NULL) {
      const char* phonemes = espeak_TextToPhonemes(&text, espeakCHARS_AUTO, 0);
      if (phonemes != NULL && *phonemes != '\0') {
        fputs(phonemes, stdout);
        putchar('\n');
      }
    }
  }
  espeak_Terminate();
  if (fflush(stdout) != 0) {
    fprintf(stderr, "Error writing the phonemes\n");
    return 1;
  }
  return 0;
}
