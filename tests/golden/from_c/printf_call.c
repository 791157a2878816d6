/* Passes a string literal as the sole argument of a call. */
main() {
  printf("hi");
}
