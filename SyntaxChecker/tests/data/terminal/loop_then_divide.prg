%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Steps
  VAR num total := 0;
  VAR num zero := 0;

  PROC main()
    FOR i FROM 1 TO 3 DO
      total := total + 1;
    ENDFOR
    divide;
  ENDPROC

  PROC divide()
    total := total / zero;
  ENDPROC
ENDMODULE
