/* The empty body runs nine times, leaving i at 9. */
main() {
  for (i = 0; i < 9; i = i + 1) ;
}
