/* Two-character operators appear beside one-character ones, ending with a lone `!`, `&` and `|`. */
f()
{
abc = bbb <= cc;
abc = bbb >= cc;
abc = bbb == cc;
abc = bbb != cc;
abc = bbb && cc;
abc = bbb || cc;
abc = bbb < cc;
abc = bbb > cc;
abc ! bbb & ccc | ddd;
}
