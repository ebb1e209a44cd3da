/* The library of the start probe: built under the calculation library's names
   (libnumeron.so.0.1.0, soname libnumeron.so.1), so that a program folder laid out as an
   installation holds it where the programs look for theirs. */
int NumeronProbe(void);

int NumeronProbe(void) {
  return 42;
}
