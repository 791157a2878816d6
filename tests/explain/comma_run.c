/* Without a leading `int`, the list reaches parse_expression, not parse_declarator_list. */
f()
{
a, b, c;
}
