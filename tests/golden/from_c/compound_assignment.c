/* Adds one to a with a compound assignment, its only statement. */
main() {
  a += 1;
}
