/* Reads: a Ctrl-Z ends the input [predict: token]
   A byte 26 (Ctrl-Z) ends the input where it stands, as the end of the
   file does. Unlike a NUL it is not stored: the read ends before it.
   - Line 10: step 19 (`read 10 "int b;"`) holds only what comes
     before the Ctrl-Z, so b is declared and c is not.
   - That read also ends the input, step 26 (`token 10 57 (end of file) ""`):
     the line after it is never read, and the run ends cleanly at
     step 27 (`Main:  END OF FILE.`) with status 0. */
int a;
int b;int c;
int d;
