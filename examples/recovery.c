/* Statements: recovery by passing over [predict: routine, token]
   Inside a body a token that no statement can use is passed over without
   a message: it ends an expression at once, and the block loop goes on
   after it. That can pass over a brace too.
   - Line 19: "switch" is such a token,
     step 37 (`expr 19 $ | "switch" f 0 g 0 done`), and (n) is then an
     expression that ends at the '{', which is passed over as well:
     step 52 (`expr 19 $ E | "{" f 0 g 0 done`).
   - Line 20: "case" and ':' (an illegal character) are passed over
     the same way, step 68 (`token 20 58 (illegal character) ":"`).
   - Line 21: so this '}', meant for the switch, closes the body:
     step 102 (`Line 21:  end of scope (level 1).`).
   - Line 22: n = 0 now stands at top level, where a name must be
     followed by '(' to start a function. The run stops three lines after
     the brace that was passed over:
     step 111 (`Expected an ( on line 22.`). */
f(n)
{
  switch (n) {
  case 1: n = 2; break;
  }
  n = 0;
}
