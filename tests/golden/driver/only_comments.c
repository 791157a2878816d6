/* one */
/*/ /**/
/* across
 * lines
 */
