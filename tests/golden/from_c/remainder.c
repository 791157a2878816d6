/* Stores in x what is left after dividing a by b. */
main() {
  x = a % b;
}
