/* Raises a by one; the postfix result itself is discarded. */
main() {
  a++;
}
