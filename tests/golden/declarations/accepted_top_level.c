/* forms a top level takes without complaint */
int;
int a;
int b, c;
int d, e,;
int
  f, g
  ;
