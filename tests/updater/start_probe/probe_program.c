/* The start probe: a program that the dynamic loader starts only when it finds
   "libnumeron.so.1" in the program's own folder, as it must find the calculation library for
   kesper and the updater. It ends with 0 once it has called into the library. */
int NumeronProbe(void);

int main(void) {
  return NumeronProbe() == 42 ? 0 : 3;
}
