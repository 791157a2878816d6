/* No top-level construct begins with `;`, so the second one ends the run. */
int a;;
