/* parse_statement has no case for `else`, so after `do` it goes to parse_expression. */
f(){do else)=
