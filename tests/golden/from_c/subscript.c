/* Copies the second element of b, index 1, into a. */
main() {
  a = b[1];
}
