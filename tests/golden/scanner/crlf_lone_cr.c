int count, total;
/* a comment over
   CR LF lines */
/* a lone  drops the rest of the read */ int dropped;
*/
int nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn;
f(a)
int a;
{
    int b;
    int c;int dropped;
    "a string with a CR";
    c = b;
    /* xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx */
}
int last;int gone;
