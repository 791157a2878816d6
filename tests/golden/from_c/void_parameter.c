/* Spells out an empty parameter list with void; does nothing. */
main(void) { }
