%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Shapes
  CONST num sizes{3} := [1, 2, 3];
  VAR num total := 0;

  FUNC num scaled(num value, \num by)
    RETURN value;
  ENDFUNC

  PROC main()
    total := -sizes{2} + scaled(total \by:=2) DIV 2;
    total := later(total);
  ENDPROC
ENDMODULE
