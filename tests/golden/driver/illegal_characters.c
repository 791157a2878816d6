/* One declaration, `int x;`, sits among stray characters spread over three lines. */
@$é
 `int x;~
_
