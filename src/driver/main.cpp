// voxfront: text on standard input to phoneme-file text for a diphone synthesizer.
int main() { return 0; }
