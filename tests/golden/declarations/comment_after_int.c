int /* count */ total;
