/* Declares a local and gives its starting value in one declaration. */
main() {
  int a = 1;
}
