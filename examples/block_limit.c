/* Limits: 19 nested blocks [predict: level]
   The scope stack holds the global scope and 19 blocks in one another,
   the function's body being the first of them.
   - Line 11: 18 blocks in the body reach level 19,
     step 94 (`Line 11:  beginning of scope (level 19).`), and close again.
   - Line 12: the body's second nest of 19 would open level 20.
     The run stops at its 19th '{' with the message the full symbol
     table gives: step 243 (`ERROR.  Symbol table full.`). */
f()
{
  {{{{{{{{{{{{{{{{{{ }}}}}}}}}}}}}}}}}}
  {{{{{{{{{{{{{{{{{{{
  }}}}}}}}}}}}}}}}}}}
}
