/* Reads: one read a line, CR LF and a lone CR [predict: token]
   The line reader stores one line per read, its newline included, and
   the scanner works through that read before it asks for the next.
   This file's lines end with CR LF; line 21 also holds a CR alone.
   Watch the reads:
   - This comment is one token but many reads: the reads come first,
     one a line, and the token only once its end is read, at
     step 20 (`token 19 20 Comment "/"`).
     Its line is the read in which the comment ended.
   - Line 20: the CR LF pair is stored as one newline, no "\r":
     step 23 (`read 20 "int a;\n"`).
   - Line 21: a CR alone is a control character and ends the scanning
     of the read, so b is added and c is never scanned. The read holds both:
     step 30 (`read 21 "int b;\rint c;\n"`).
   - Line 22: a TAB separates tokens as a blank does,
     step 40 (`token 22 1 Identifier "d"`).
   - Line 23: the last line has no line end; it is read and scanned
     whole, step 44 (`read 23 "int e;"`), and that same read ends
     the input: step 51 (`token 23 57 (end of file) ""`). */
int a;
int b;int c;
int	d;
int e;