/* A wide gap of blanks separates `int c;` from the comment on its line. */
int a;
int b;
int c;                                                                      /* */
int d;
