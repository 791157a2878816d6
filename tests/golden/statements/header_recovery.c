/* Each failed header test leaves its token current; the next fetch passes over it, and `}` closes
   the body. */
f(){if 0}
f(){if while}
f(){while;}
f(){while*}
