/* Reads: a line too long [predict: token]
   One read stores at most 78 characters, the newline included, so a line
   may hold 77 characters before its newline.
   - Line 13: 77 characters. Its read, the 77 and the newline, 78 in
     all, is step 22 (`read 13 "int b; ...`). b is added at
     step 26 (`Line 13:  added b onto symbol table at offset -6.`).
   - Line 14: 78 characters. Its read, all 78 while the newline does not
     fit, is step 32 (`read 14 "int c; ...`). The run stops, before a token
     of the line is scanned, at
     step 33 (`Line 14 is longer than 77 characters.`).
     Nothing after it is read: d is never declared. */
int a;
int b;                                                    /* 77 characters */
int c;                                                     /* 78 characters */
int d;
