s(){do;while((())
