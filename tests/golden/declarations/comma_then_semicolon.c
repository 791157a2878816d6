/* After the comma parse_declarator_list needs a name, so `;` ends the run. */
int a, ;
